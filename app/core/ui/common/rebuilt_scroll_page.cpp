#include "app/core/ui/common/rebuilt_scroll_page.h"

#include "app/core/ui/common/focus_ring.h"
#include "app/core/ui/common/tab_chain_place.h"

#include <QtCore/QTimer>

#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>
#include <memory>

namespace halvoren {

RebuiltScrollPage::RebuiltScrollPage(ScrollPageOptions options, QWidget* parent)
    : QWidget(parent), options_(options) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

ScrollPage RebuiltScrollPage::begin(bool centred) {
  kept_ = {};
  dropLeaving();
  if (content_) {
    QWidget* focused = QApplication::focusWidget();
    if (focused && content_->isAncestorOf(focused)) kept_.focusKey = focusKeyWithin(focused, content_);
    if (auto* area = qobject_cast<QScrollArea*>(content_)) kept_.scroll = area->verticalScrollBar()->value();
    // The old page stays, out of the layout, until end() has given the keyboard to the new one: hidden now,
    // it would hand the keyboard to the window's first control, which a screen reader would announce.
    layout()->removeWidget(content_);
    leaving_ = content_;
    if (kept_.focusKey.isEmpty()) dropLeaving();
  }
  ScrollPageOptions options = options_;
  if (!scrolls_) options.margins = {};
  const ScrollPage page = scrolls_ ? makeScrollPage(this, options) : makeScrollColumn(options);
  content_ = scrolls_ ? static_cast<QWidget*>(page.area) : page.page;
  column_ = page.layout;
  centred_ = centred && scrolls_;
  layout()->addWidget(content_);
  if (centred_) column_->addStretch(1);
  return page;
}

void RebuiltScrollPage::end() {
  if (column_) column_->addStretch(centred_ ? 2 : 1);
  // Made after the screen, the page's controls would come after the window's last one.
  if (content_) takeTabChainPlace(content_);
  if (content_ && (!kept_.focusKey.isEmpty() || kept_.scroll > 0)) {
    // Shown now rather than when its layout next runs, so that its control can take the keyboard at once.
    if (isVisible()) content_->show();
    handBack(kept_);
  }
  dropLeaving();
}

void RebuiltScrollPage::dropLeaving() {
  if (!leaving_) return;
  QWidget* old = leaving_;
  leaving_ = nullptr;
  // Deleted once the handler that may have asked for the new page has returned.
  old->hide();
  old->setParent(nullptr);
  old->deleteLater();
}

void RebuiltScrollPage::handBack(const Kept& kept) {
  if (auto* area = qobject_cast<QScrollArea*>(content_); area && kept.scroll > 0) {
    // The new page can be scrolled that far only once its layout has run: each range it reports while it is
    // laid out takes the old offset as far as it reaches, until the turn of the event loop after the first.
    QScrollBar* bar = area->verticalScrollBar();
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection =
        connect(bar, &QScrollBar::rangeChanged, bar, [bar, connection, scroll = kept.scroll](int, int max) {
          const bool first = bar->value() == 0;
          bar->setValue(std::min(scroll, max));
          if (max >= scroll) {
            disconnect(*connection);
          } else if (first) {
            QTimer::singleShot(0, bar, [connection] { disconnect(*connection); });
          }
        });
  }
  if (kept.focusKey.isEmpty()) return;
  if (QWidget* target = focusTargetNamed(content_, kept.focusKey)) target->setFocus(Qt::OtherFocusReason);
}

}  // namespace halvoren
