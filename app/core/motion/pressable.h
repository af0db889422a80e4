// Pressable: the press feedback of a tappable kit control: while a mouse button is down on the control it
// scales about its centre (90 ms in, 220 ms out with a slight overshoot) and asks for a haptic tick.
//
// It watches the host's mouse events without consuming them, so the host still gets its clicks; hit testing
// is not scaled. The host applies the scale when it paints:
//
//   MyButton::MyButton(QWidget* parent) : QWidget(parent), press_(this, PressEffect::shrink,
//   PressHaptic::light) {} void MyButton::paintEvent(QPaintEvent*) {
//     QPainter p(this);
//     press_.applyScale(p, rect());
//     …
//   }
//   void MyButton::setCallback(…) { press_.setEnabled(callback != nullptr); }
//
// UI thread only. Owned by (a member of) its host widget; runs on the host's clock (widget_clock.h).
#pragma once

#include "app/core/motion/clock_animation.h"
#include "app/core/motion/press_effect.h"

#include <QtCore/QObject>

#include <functional>
#include <memory>

class QPainter;
class QRectF;
class QWidget;

namespace halvoren {

class Pressable : public QObject {
 public:
  Pressable(QWidget* host, PressEffect effect, PressHaptic haptic);

  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }

  // 1 at rest; the pressed scale of the effect when fully pressed.
  double scale() const;
  // Scales the painter about the centre of `bounds` by scale().
  void applyScale(QPainter& painter, const QRectF& bounds) const;

  // Replaces the haptic request (tests observe it; the default is requestHaptic).
  void setHapticRequester(std::function<void(PressHaptic)> requester) {
    requestHaptic_ = std::move(requester);
  }

  ClockAnimation& animation();

  void press();
  void release();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* host_;
  PressEffect effect_;
  PressHaptic haptic_;
  bool enabled_ = true;
  std::function<void(PressHaptic)> requestHaptic_;
  std::unique_ptr<ClockAnimation> animation_;
};

}  // namespace halvoren
