#include "app/core/ui/list/list_swipe.h"

#include "app/core/ui/list/virtual_list_view.h"

#include <QtGui/QMouseEvent>

#include <algorithm>
#include <cmath>

namespace halvoren {

namespace {

// Movement below this is still a tap.
constexpr double kSwipeSlop = 6;

}  // namespace

ListSwipe::ListSwipe(VirtualListView* view, PaneWidth paneWidth)
    : QObject(view), view_(view), viewport_(view->viewport()), paneWidth_(std::move(paneWidth)) {
  viewport_->installEventFilter(this);
}

double ListSwipe::rowWidth(const QString& key) const {
  if (const auto rect = view_->rowRect(key)) return rect->width();
  return viewport_ ? viewport_->width() : 0;
}

double ListSwipe::paneOf(const QString& key) const {
  return paneWidth_ ? std::max(0.0, paneWidth_(key, rowWidth(key))) : 0.0;
}

double ListSwipe::offsetOf(const QString& key) const {
  if (key.isEmpty()) return 0;
  if (drag_ && drag_->swiping && drag_->key == key) return drag_->offset;
  return key == open_ ? paneOf(key) : 0;
}

void ListSwipe::open(const QString& key) {
  if (paneOf(key) <= 0) return;
  drag_.reset();
  open_ = key;
  emit changed();
}

void ListSwipe::close() {
  const bool dragging = drag_ && drag_->swiping;
  drag_.reset();
  if (open_.isEmpty() && !dragging) return;
  open_.clear();
  emit changed();
}

std::optional<QString> ListSwipe::keyAt(QPointF viewportPos) const {
  for (const QString& key : view_->visibleKeys()) {
    if (const auto rect = view_->rowRect(key); rect && rect->contains(viewportPos)) return key;
  }
  return std::nullopt;
}

bool ListSwipe::eventFilter(QObject* watched, QEvent* event) {
  // Compared by the pointer kept: the viewport still sends events while the view is being destroyed.
  if (watched != viewport_ || !viewport_) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      drag_.reset();
      undecided_ = false;
      if (mouse->button() != Qt::LeftButton) return false;
      const auto key = keyAt(mouse->position());
      if (!key) return false;
      drag_ = Drag{*key, mouse->position(), offsetOf(*key), offsetOf(*key), false};
      undecided_ = true;
      return false;  // the list still sees the press: focus, a tap
    }
    case QEvent::MouseMove: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (!drag_ || !(mouse->buttons() & Qt::LeftButton)) return false;
      const QPointF moved = mouse->position() - drag_->from;
      if (undecided_) {
        if (std::abs(moved.x()) < kSwipeSlop && std::abs(moved.y()) < kSwipeSlop) return false;
        undecided_ = false;
        if (std::abs(moved.x()) <= std::abs(moved.y()) || paneOf(drag_->key) <= 0) {
          drag_.reset();  // a vertical drag, or a row without actions: the list's own
          return false;
        }
        drag_->swiping = true;
      }
      if (!drag_->swiping) return false;
      drag_->offset = std::clamp(drag_->startOffset - moved.x(), 0.0, paneOf(drag_->key));
      emit changed();
      return true;
    }
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton || !drag_) return false;
      const Drag drag = *drag_;
      drag_.reset();
      undecided_ = false;
      if (!drag.swiping) return false;  // a tap: the list reports the click
      if (drag.offset > paneOf(drag.key) / 2) {
        open_ = drag.key;  // closes any other
      } else if (open_ == drag.key) {
        open_.clear();
      }
      emit changed();
      return true;
    }
    default:
      return false;
  }
}

}  // namespace halvoren
