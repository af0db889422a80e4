#include "app/core/ui/leader_compose/leader_compose_scaffold.h"

#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"

#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

LeaderComposeScaffold::LeaderComposeScaffold(const QString& title, std::function<void()> onBack,
                                             const QList<QWidget*>& parts, const QString& bodyKey,
                                             QWidget* parent)
    : QWidget(parent) {
  auto* bar = new HalvorenAppBar(this);
  bar->topBar()->setTitle(title);
  bar->topBar()->setOnBack(std::move(onBack));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  const ScrollPage page = makeScrollPage(this, {.maxWidth = kColumnWidth, .spacing = 12});
  body_ = page.column;
  body_->setObjectName(bodyKey);
  column_ = page.layout;
  for (QWidget* part : parts) {
    part->setParent(body_);
    column_->addWidget(part);
  }
  column_->addStretch(1);
  layout->addWidget(page.area, 1);
}

void LeaderComposeScaffold::insertPart(int index, QWidget* part) {
  part->setParent(body_);
  column_->insertWidget(index, part);
}

void LeaderComposeScaffold::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren
