#include "app/features/tasks/presentation/duties/duty_switch.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"

#include <QtGui/QPainter>

namespace halvoren {

namespace {

constexpr double kSwitchKnobInset = 2;

}  // namespace

DutySwitch::DutySwitch(bool on, std::function<void(bool)> onChanged, QWidget* parent)
    : TapTarget(parent), on_(on), onChanged_(std::move(onChanged)) {
  setFixedSize(51, 31);
  setCursor(Qt::PointingHandCursor);
  if (onChanged_) {
    setOnTap([this] {
      const bool next = !on_;
      if (onChanged_) onChanged_(next);
    });
  }
}

void DutySwitch::setOn(bool on) {
  if (on_ == on) return;
  on_ = on;
  update();
}

void DutySwitch::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF track = QRectF(rect());
  p.fillPath(pillPath(track), on_ ? colors(this).accent : kitColors(this).fillPrimary);
  const double knob = track.height() - 2 * kSwitchKnobInset;
  const double left = on_ ? track.width() - kSwitchKnobInset - knob : kSwitchKnobInset;
  QPainterPath circle;
  circle.addEllipse(QRectF(left, kSwitchKnobInset, knob, knob));
  paintShadow(p, circle, withOpacity(kitColors(this).dimming, 0.6), {0, 2}, 4);
  p.fillPath(circle, kitColors(this).onColor);
}

}  // namespace halvoren
