#include "app/core/ui/common/compact_adaptive_switch.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>
#include <cmath>

namespace halvoren {

namespace {

constexpr QSize kNaturalSize(51, 31);
constexpr double kNaturalKnobInset = 2;
constexpr double kDimmedOpacity = 0.4;

double compactScale() {
  return std::min(1.0, double(CompactAdaptiveSwitch::kHeight) / kNaturalSize.height());
}

}  // namespace

QSize CompactAdaptiveSwitch::compactSize() {
  const double scale = compactScale();
  return QSize(int(std::lround(kNaturalSize.width() * scale)),
               int(std::lround(kNaturalSize.height() * scale)));
}

CompactAdaptiveSwitch::CompactAdaptiveSwitch(QWidget* parent) : TapTarget(parent) {
  setFixedSize(compactSize());
  setCursor(Qt::PointingHandCursor);
}

void CompactAdaptiveSwitch::setOn(bool on) {
  if (on_ == on) return;
  on_ = on;
  update();
  notifyAccessibleState(this);
}

void CompactAdaptiveSwitch::setOnChanged(std::function<void(bool)> onChanged) {
  onChanged_ = std::move(onChanged);
  if (!onChanged_) {
    setOnTap({});
    return;
  }
  setOnTap([this] {
    if (onChanged_) onChanged_(!on_);
  });
}

void CompactAdaptiveSwitch::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (!isEnabled()) p.setOpacity(kDimmedOpacity);
  const QRectF track = QRectF(rect());
  p.fillPath(pillPath(track), on_ ? colors(this).accent : kitColors(this).fillPrimary);
  const double inset = kNaturalKnobInset * compactScale();
  const double knob = track.height() - 2 * inset;
  const double left = on_ ? track.width() - inset - knob : inset;
  QPainterPath circle;
  circle.addEllipse(QRectF(left, inset, knob, knob));
  paintShadow(p, circle, withOpacity(kitColors(this).dimming, 0.6), {0, 2}, 4);
  p.fillPath(circle, kitColors(this).onColor);
}

}  // namespace halvoren
