#include "app/features/calendar/presentation/module/calendar_month_swipe.h"

#include "app/core/motion/widget_clock.h"

#include "foundation/async/clock.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QWidget>

#include <chrono>
#include <cmath>

namespace halvoren {

CalendarMonthSwipe::CalendarMonthSwipe(QWidget* grid, std::function<void(double velocity)> ended)
    : QObject(grid), grid_(grid), ended_(std::move(ended)) {
  grid_->installEventFilter(this);
}

qint64 CalendarMonthSwipe::elapsedUs() const {
  return std::chrono::duration_cast<std::chrono::microseconds>(clockOf(grid_).elapsed()).count();
}

bool CalendarMonthSwipe::eventFilter(QObject* watched, QEvent* event) {
  if (watched != grid_) return QObject::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::LeftButton) {
        start_ = Sample{mouse->position().x(), mouse->position().y(), elapsedUs()};
        previous_ = last_ = *start_;
      }
      break;
    }
    case QEvent::MouseMove:
      if (start_) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        previous_ = last_;
        last_ = Sample{mouse->position().x(), mouse->position().y(), elapsedUs()};
      }
      break;
    case QEvent::MouseButtonRelease:
      if (start_) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        return release(mouse->position().x(), mouse->position().y());
      }
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

bool CalendarMonthSwipe::release(double x, double y) {
  const Sample start = *start_;
  start_.reset();
  const double dx = x - start.x;
  const double dy = y - start.y;
  if (std::abs(dx) < kSlop || std::abs(dx) <= std::abs(dy)) return false;
  // The speed of the last stretch of the drag, as a finger lifted off would have it.
  const Sample from = previous_.us < last_.us ? previous_ : start;
  const qint64 us = elapsedUs() - from.us;
  const double velocity = us > 0 ? (x - from.x) * 1e6 / double(us) : 0.0;
  ended_(velocity);
  // A drag is not a tap on the day it ended over.
  return true;
}

}  // namespace halvoren
