#include "app/core/ui/form/halvoren_switch.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace halvoren {

namespace {

constexpr double kSwitchKnobInset = 2;
constexpr double kDimmedOpacity = 0.4;

}  // namespace

HalvorenSwitch::HalvorenSwitch(QWidget* parent) : TapTarget(parent) {
  setFixedSize(51, 31);
  setCursor(Qt::PointingHandCursor);
}

void HalvorenSwitch::setOn(bool on) {
  if (on_ == on) return;
  on_ = on;
  update();
  notifyAccessibleState(this);
}

void HalvorenSwitch::setOnChanged(std::function<void(bool)> onChanged) {
  onChanged_ = std::move(onChanged);
  if (!onChanged_) {
    setOnTap({});
    return;
  }
  setOnTap([this] {
    if (onChanged_) onChanged_(!on_);
  });
}

void HalvorenSwitch::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (!isEnabled()) p.setOpacity(kDimmedOpacity);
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
