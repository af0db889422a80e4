#include "app/core/motion/pressable.h"

#include "app/core/motion/widget_clock.h"

#include <QtCore/QEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QWidget>

namespace halvoren {

namespace {
constexpr foundation::Duration kPressIn{90};
constexpr foundation::Duration kPressOut{220};
}  // namespace

Pressable::Pressable(QWidget* host, PressEffect effect, PressHaptic haptic)
    : QObject(host), host_(host), effect_(effect), haptic_(haptic), requestHaptic_(&halvoren::requestHaptic) {
  host->installEventFilter(this);
}

ClockAnimation& Pressable::animation() {
  // Made on first use: by then the host sits in the widget tree whose clock it must run on.
  if (!animation_) {
    animation_ = std::make_unique<ClockAnimation>(clockOf(host_), kPressIn, kPressOut);
    animation_->setCurves(easeOutCubic, flipped(easeOutBack));
    animation_->setOnTick([host = host_] { host->update(); });
  }
  return *animation_;
}

double Pressable::scale() const {
  return animation_ ? 1.0 + (pressedScale(effect_) - 1.0) * animation_->curvedValue() : 1.0;
}

void Pressable::applyScale(QPainter& painter, const QRectF& bounds) const {
  const double s = scale();
  if (s == 1.0) return;
  const QPointF centre = bounds.center();
  painter.translate(centre);
  painter.scale(s, s);
  painter.translate(-centre);
}

void Pressable::press() {
  if (!enabled_) return;
  if (haptic_ != PressHaptic::none && requestHaptic_) requestHaptic_(haptic_);
  animation().forward();
}

void Pressable::release() {
  // Also when disabled: a controller at rest stays at rest.
  if (animation_) animation_->reverse();
}

bool Pressable::eventFilter(QObject* watched, QEvent* event) {
  if (watched == host_) {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) press();
        break;
      case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) release();
        break;
      case QEvent::Hide:
      case QEvent::TouchCancel:
        release();
        break;
      default:
        break;
    }
  }
  return false;
}

}  // namespace halvoren
