#include "app/core/ui/common/rebuilt_scroll_page.h"

#include <QtCore/QTimer>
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
  keptScroll_ = 0;
  leaving_.reset();
  if (content_) {
    if (auto* area = qobject_cast<QScrollArea*>(content_)) keptScroll_ = area->verticalScrollBar()->value();
    // The old page stays, out of the layout, until end() has given the keyboard to the new one: hidden now,
    // it would hand the keyboard to the window's first control, which a screen reader would announce.
    layout()->removeWidget(content_);
    leaving_.emplace({content_}, RebuiltPart::Leaving::leavesParent);
    if (!leaving_->keptKeyboard()) leaving_.reset();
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
  if (!content_) return;
  RebuiltPart& rebuilt = leaving_ ? *leaving_ : leaving_.emplace(std::initializer_list<QWidget*>{});
  rebuilt.place(content_);
  rebuilt.handBack(content_);
  keepScroll(keptScroll_);
  leaving_.reset();
}

void RebuiltScrollPage::keepScroll(int scroll) {
  if (auto* area = qobject_cast<QScrollArea*>(content_); area && scroll > 0) {
    // The new page can be scrolled that far only once its layout has run: each range it reports while it is
    // laid out takes the old offset as far as it reaches, until the turn of the event loop after the first.
    QScrollBar* bar = area->verticalScrollBar();
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(bar, &QScrollBar::rangeChanged, bar, [bar, connection, scroll](int, int max) {
      const bool first = bar->value() == 0;
      bar->setValue(std::min(scroll, max));
      if (max >= scroll) {
        disconnect(*connection);
      } else if (first) {
        QTimer::singleShot(0, bar, [connection] { disconnect(*connection); });
      }
    });
  }
}

}  // namespace halvoren
