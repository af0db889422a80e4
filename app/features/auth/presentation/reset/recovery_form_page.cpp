#include "app/features/auth/presentation/reset/recovery_form_page.h"

#include "app/core/responsive/adaptive_center_column.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"

#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

RecoveryFormPage::RecoveryFormPage(int maxWidth, QWidget* parent) : QWidget(parent) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  scroll_ = makeTransparentScrollArea(this);
  scroll_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
  outer->addWidget(scroll_);

  auto* form = new QWidget();
  form->setAutoFillBackground(false);
  body_ = new QVBoxLayout(form);
  body_->setContentsMargins(kSideInset, kBarHeight + kTopGap, kSideInset, kTopGap);
  body_->setSpacing(0);
  auto* column = new AdaptiveCenterColumn(form, maxWidth);
  column->setAutoFillBackground(false);
  setScrollPageWidget(scroll_, column);

  bar_ = new HalvorenAppBar(this);
  bar_->raise();
}

void RecoveryFormPage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), colors(this).background);
}

void RecoveryFormPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  bar_->setGeometry(0, 0, width(), bar_->sizeHint().height());
  bar_->raise();
}

}  // namespace halvoren
