#include "app/core/ui/media/drag_to_dismiss.h"

#include "app/core/motion/widget_clock.h"
#include "foundation/async/clock.h"

#include <QtCore/QEvent>
#include <QtGui/QMouseEvent>

#include <algorithm>
#include <cmath>

using namespace std::chrono_literals;

namespace halvoren {

namespace {
// The velocity is measured over the last 100 ms of movement, as touch velocity trackers do.
constexpr double kVelocityWindowMs = 100;
}  // namespace

DragToDismiss::DragToDismiss(QWidget* child, QWidget* parent) : QWidget(parent), child_(child) {
  setObjectName(QStringLiteral("drag-to-dismiss"));
  child_->setParent(this);
  watch(child_);
}

DragToDismiss::~DragToDismiss() = default;

void DragToDismiss::watch(QObject* object) {
  object->installEventFilter(this);
  for (QObject* descendant : object->children()) {
    if (descendant->isWidgetType()) watch(descendant);
  }
}

bool DragToDismiss::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::ChildAdded) {
    QObject* added = static_cast<QChildEvent*>(event)->child();
    if (added->isWidgetType()) watch(added);
  } else if (type == QEvent::MouseButtonPress || type == QEvent::MouseMove ||
             type == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (!isRepeatOfLastMouseEvent(mouse)) {
      if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton)
        pointerDown(mouse->globalPosition());
      if (type == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton))
        pointerMove(mouse->globalPosition());
      if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton) pointerUp();
    }
  }
  return QWidget::eventFilter(watched, event);  // the child gets the same events
}

bool DragToDismiss::isRepeatOfLastMouseEvent(const QMouseEvent* event) {
  // An event the first receiver ignores travels on to its parents as a copy; all of them are watched, and
  // the copies must not count as further pointers or moves.
  const LastMouseEvent seen{event->type(), event->timestamp(), event->globalPosition()};
  if (lastMouseEvent_ && *lastMouseEvent_ == seen) return true;
  lastMouseEvent_ = seen;
  return false;
}

void DragToDismiss::pointerDown(QPointF position) {
  if (dismissed_) return;
  ++pointers_;
  if (pointers_ == 1) {
    settle_.reset();
    start_ = position;
    samples_ = {{static_cast<double>(clockOf(this).elapsed().count()), position.y()}};
    return;
  }
  // A second finger is a pinch, not a dismissal.
  if (dragging_) endDrag(false);
}

void DragToDismiss::pointerMove(QPointF position) {
  if (pointers_ != 1 || dismissed_ || !start_) return;
  samples_.push_back({static_cast<double>(clockOf(this).elapsed().count()), position.y()});
  const QPointF delta = position - *start_;
  if (!dragging_) {
    if (std::abs(delta.y()) > kStartSlop && std::abs(delta.y()) > std::abs(delta.x()) &&
        (!canStartDrag_ || canStartDrag_())) {
      dragging_ = true;
      if (onDragChanged_) onDragChanged_(true);
    } else {
      return;
    }
  }
  offset_ = delta.y();
  placeChild();
  reportProgress();
}

void DragToDismiss::pointerUp() {
  pointers_ = std::max(0, pointers_ - 1);
  if (dismissed_ || !dragging_) {
    start_.reset();
    return;
  }
  const double vy = verticalVelocity();
  const bool fling = std::abs(vy) > kFlingVelocity && (vy > 0) == (offset_ > 0);
  endDrag(fling || std::abs(offset_) > kDismissDistance);
}

void DragToDismiss::pointerCancel() {
  pointers_ = std::max(0, pointers_ - 1);
  if (dragging_) endDrag(false);
  start_.reset();
}

double DragToDismiss::verticalVelocity() const {
  if (samples_.size() < 2) return 0;
  const Sample& last = samples_.back();
  auto first = std::find_if(samples_.begin(), samples_.end(),
                            [&](const Sample& s) { return last.ms - s.ms <= kVelocityWindowMs; });
  if (first == samples_.end() || last.ms <= first->ms) return 0;
  return (last.y - first->y) / (last.ms - first->ms) * 1000.0;
}

void DragToDismiss::endDrag(bool dismiss) {
  dragging_ = false;
  start_.reset();
  if (onDragChanged_) onDragChanged_(false);
  if (dismiss) {
    dismissed_ = true;
    if (onDismiss_) onDismiss_();
    return;
  }
  settleFrom_ = offset_;
  settle_ = std::make_unique<ClockAnimation>(clockOf(this), 200ms);
  settle_->setCurves(easeOutCubic, easeOutCubic);
  settle_->setOnTick([this] {
    offset_ = settleFrom_ * (1.0 - settle_->curvedValue());
    placeChild();
    reportProgress();
  });
  settle_->forward();
}

void DragToDismiss::reportProgress() {
  if (onProgress_) onProgress_(std::clamp(std::abs(offset_) / kDismissDistance, 0.0, 1.0));
}

void DragToDismiss::placeChild() {
  child_->setGeometry(rect().translated(0, static_cast<int>(std::lround(offset_))));
}

void DragToDismiss::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeChild();
}

}  // namespace halvoren
