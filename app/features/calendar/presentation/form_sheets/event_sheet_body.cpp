#include "app/features/calendar/presentation/form_sheets/event_sheet_body.h"

#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/overlay/modal_route.h"

#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace halvoren {

namespace {

constexpr double kMaxWindowShare = 0.8;
constexpr QMargins kColumnMargins(16, 4, 16, 24);

}  // namespace

EventSheetBody::EventSheetBody(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  area_ = makeTransparentScrollArea(this);
  layout->addWidget(area_);
}

void EventSheetBody::rebuild(const std::function<void(QVBoxLayout*)>& fill) {
  const int scrolled = page_ ? area_->verticalScrollBar()->value() : 0;
  ScrollPage page = makeScrollColumn({.margins = kColumnMargins, .spacing = 0});
  fill(page.layout);
  page.layout->addStretch(1);
  // A rebuild runs inside a row's own tap: the old page goes only after that tap has returned, and the
  // keyboard on that row stays on the new row of the same name. The sheets keep pointers into the pages they
  // fill: each always goes in.
  page_ = page.page;
  replaceScrollPage(area_, page_, SamePage::replaced);
  area_->verticalScrollBar()->setValue(scrolled);
  contentResized();
}

void EventSheetBody::contentResized(QWidget* changed) {
  // The layouts from the change up to the page are brought up to date now (each one tells the next), so that
  // the page's size hint already holds it.
  if (changed && page_ && page_->isAncestorOf(changed)) {
    for (QWidget* w = changed->parentWidget(); w; w = w->parentWidget()) {
      if (w->layout()) w->layout()->activate();
      if (w == page_) break;
    }
    // The area fits its page to the new height now, also while the sheet stands at its cap and keeps its
    // size.
    area_->setWidgetResizable(true);
  }
  updateGeometry();
  // The sheet grows and shrinks with its content (a repeat option's panel opening), up to its cap.
  if (ModalRoute* route = ModalRoute::of(this)) route->relayoutContent();
}

QSize EventSheetBody::sizeHint() const {
  const int content = page_ ? page_->sizeHint().height() : 0;
  const QWidget* top = window();
  const int cap = top ? int(top->height() * kMaxWindowShare) : content;
  return QSize(320, std::min(content, std::max(cap, 120)));
}

}  // namespace halvoren
