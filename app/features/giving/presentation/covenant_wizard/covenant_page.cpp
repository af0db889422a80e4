#include "app/features/giving/presentation/covenant_wizard/covenant_page.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

CovenantPage::CovenantPage(CovenantPageOptions options, QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (options.appBar) {
    auto* bar = new HalvorenAppBar(this);
    topBar_ = bar->topBar();
    topBar_->setTitle(options.title);
    topBar_->setSubtitle(options.subtitle);
    topBar_->setOnBack(std::move(options.onBack));
    layout->addWidget(bar);
  }
  ScrollPage page =
      makeScrollPage(this, {.maxWidth = kColumnWidth, .margins = {16, 12, 16, 24}, .spacing = 12});
  area_ = page.area;
  auto* column = new QVBoxLayout;
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  if (options.centred) page.layout->addStretch(1);
  page.layout->addLayout(column);
  page.layout->addStretch(1);
  content_ = column;
  layout->addWidget(area_, 1);
}

QVBoxLayout* CovenantPage::footer() {
  if (!footer_) {
    footerHost_ = new QWidget(this);
    auto* row = new QHBoxLayout(footerHost_);
    row->setContentsMargins(16, 8, 16, 16);
    auto* column = new QWidget(footerHost_);
    column->setMaximumWidth(kColumnWidth);
    row->addWidget(column);
    footer_ = new QVBoxLayout(column);
    footer_->setContentsMargins(0, 0, 0, 0);
    footer_->setSpacing(8);
    static_cast<QVBoxLayout*>(layout())->addWidget(footerHost_);
  }
  return footer_;
}

void CovenantPage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren
