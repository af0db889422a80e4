#include "app/features/events/presentation/page/day_swipe_area.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/ui/common/tap_target.h"
#include "app/features/events/presentation/page/day_switch_transition.h"
#include "app/features/events/presentation/page/event_page_days.h"

#include "foundation/async/clock.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace halvoren {

namespace {

// How far a press moves before it is a drag, and how far back the end velocity looks.
constexpr double kSwipeSlop = 8;
constexpr std::chrono::milliseconds kSwipeVelocityWindow{100};

std::chrono::microseconds elapsedOf(const QWidget* widget) {
  return std::chrono::duration_cast<std::chrono::microseconds>(clockOf(widget).elapsed());
}

}  // namespace

DaySwipeArea::DaySwipeArea(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("event-schedule-day-swipe"));
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  // Presses on the controls inside are seen before they are: the area only takes over a sideways drag.
  qApp->installEventFilter(this);
}

DaySwipeArea::~DaySwipeArea() { qApp->removeEventFilter(this); }

void DaySwipeArea::setContent(QWidget* content, int direction) {
  if (content_ == content) return;
  if (content_ && direction != 0) DaySwitchTransition::start(this, content_, direction);
  if (content_) {
    layout_->removeWidget(content_);
    content_->hide();
  }
  content_ = content;
  if (content_) {
    content_->setParent(this);
    layout_->addWidget(content_);
    content_->show();
  }
}

void DaySwipeArea::beginDrag() {
  dragDx_ = 0;
  samples_.clear();
}

void DaySwipeArea::addDrag(double dx) { dragDx_ += dx; }

void DaySwipeArea::endDrag(double velocity) {
  const std::optional<int> step = daySwipeStep(dragDx_, velocity);
  dragDx_ = 0;
  samples_.clear();
  if (step && onStep_) onStep_(*step);
}

bool DaySwipeArea::isInside(QObject* object) const {
  for (auto* w = qobject_cast<QWidget*>(object); w; w = w->parentWidget())
    if (w == this) return true;
  return false;
}

double DaySwipeArea::velocityNow() const {
  if (samples_.size() < 2) return 0;
  const Sample& last = samples_.last();
  const std::chrono::microseconds since = elapsedOf(this) - last.at;
  // A pointer that rested before release has no velocity left.
  if (since > kSwipeVelocityWindow) return 0;
  const Sample* first = &samples_.first();
  for (const Sample& s : samples_)
    if (last.at - s.at <= kSwipeVelocityWindow) {
      first = &s;
      break;
    }
  const double seconds = std::chrono::duration<double>(last.at - first->at).count();
  return seconds > 0 ? (last.x - first->x) / seconds : 0;
}

bool DaySwipeArea::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
    return false;
  if (!watched->isWidgetType()) return false;
  auto* mouse = static_cast<QMouseEvent*>(event);
  const QPointF at = mouse->globalPosition();
  if (type == QEvent::MouseButtonPress) {
    if (mouse->button() != Qt::LeftButton || !isInside(watched) || !isVisible()) return false;
    // A strip that scrolls sideways inside the programme (a slot's seminar cards) keeps its own drag.
    for (auto* w = static_cast<QWidget*>(watched); w && w != this; w = w->parentWidget()) {
      if (auto* area = qobject_cast<QAbstractScrollArea*>(w);
          area && area->horizontalScrollBar()->maximum() > 0) {
        pressed_ = false;
        return false;
      }
    }
    pressed_ = true;
    dragging_ = false;
    pressAt_ = at;
    lastAt_ = at;
    beginDrag();
    samples_.append({elapsedOf(this), at.x()});
    return false;
  }
  if (!pressed_) return false;
  if (type == QEvent::MouseMove) {
    // Each move reaches several widgets up the parent chain: count it once, at its first receiver.
    if (at == lastAt_) return dragging_;
    if (!dragging_) {
      const QPointF moved = at - pressAt_;
      if (std::abs(moved.y()) > kSwipeSlop && std::abs(moved.y()) >= std::abs(moved.x())) {
        pressed_ = false;  // a vertical move: the page scrolls, no day drag
        return false;
      }
      if (std::abs(moved.x()) <= kSwipeSlop) return false;
      dragging_ = true;
      // The control under the press must not take the release as a tap.
      for (auto* w = qobject_cast<QWidget*>(watched); w && w != this; w = w->parentWidget())
        if (auto* target = qobject_cast<TapTarget*>(w)) target->cancelPress();
      addDrag(at.x() - pressAt_.x());
    } else {
      addDrag(at.x() - lastAt_.x());
    }
    lastAt_ = at;
    samples_.append({elapsedOf(this), at.x()});
    while (samples_.size() > 32) samples_.removeFirst();
    return true;
  }
  // Release.
  if (mouse->button() != Qt::LeftButton) return false;
  pressed_ = false;
  if (!dragging_) return false;
  dragging_ = false;
  if (at != lastAt_) {
    addDrag(at.x() - lastAt_.x());
    samples_.append({elapsedOf(this), at.x()});
  }
  endDrag(velocityNow());
  return true;
}

}  // namespace halvoren
