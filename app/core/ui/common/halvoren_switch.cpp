#include "app/core/ui/common/halvoren_switch.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>
#include <cmath>

namespace halvoren {

namespace {

constexpr QSize kRegularSize(51, 31);
constexpr double kKnobInset = 2;
constexpr double kDimmedOpacity = 0.4;

double scaleOf(HalvorenSwitch::Size size) {
  if (size == HalvorenSwitch::Size::regular) return 1.0;
  // Scaled down, never up.
  return std::min(1.0, double(HalvorenSwitch::kCompactHeight) / kRegularSize.height());
}

}  // namespace

QSize HalvorenSwitch::sizeOf(Size size) {
  const double scale = scaleOf(size);
  return QSize(int(std::lround(kRegularSize.width() * scale)),
               int(std::lround(kRegularSize.height() * scale)));
}

HalvorenSwitch::HalvorenSwitch(QWidget* parent) : HalvorenSwitch(Size::regular, parent) {}

HalvorenSwitch::HalvorenSwitch(Size size, QWidget* parent)
    : ToggleTarget(ToggleKind::check, parent), size_(size) {
  setFixedSize(sizeOf(size_));
  setCursor(Qt::PointingHandCursor);
}

void HalvorenSwitch::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (!isEnabled()) p.setOpacity(kDimmedOpacity);
  const bool on = isOn();
  const QRectF track = QRectF(rect());
  p.fillPath(pillPath(track), on ? colors(this).accent : kitColors(this).fillPrimary);
  const double inset = kKnobInset * scaleOf(size_);
  const double knob = track.height() - 2 * inset;
  const double left = on ? track.width() - inset - knob : inset;
  QPainterPath circle;
  circle.addEllipse(QRectF(left, inset, knob, knob));
  paintShadow(p, circle, withOpacity(kitColors(this).dimming, 0.6), {0, 2}, 4);
  p.fillPath(circle, kitColors(this).onColor);
}

}  // namespace halvoren
