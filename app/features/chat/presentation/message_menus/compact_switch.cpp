#include "app/features/chat/presentation/message_menus/compact_switch.h"

#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"

#include <QtGui/QPainter>

namespace halvoren {

namespace {

constexpr double kKnobInset = 2;

}  // namespace

CompactSwitch::CompactSwitch(QWidget* parent) : TapTarget(parent) {
  setOnTap([this] {
    setOn(!on_);
    if (onChanged_) onChanged_(on_);
  });
}

void CompactSwitch::setOn(bool on) {
  if (on_ == on) return;
  on_ = on;
  setAccessibleDescription(on_ ? QStringLiteral("on") : QStringLiteral("off"));
  update();
}

void CompactSwitch::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QSizeF hint(sizeHint());
  const QRectF track((width() - hint.width()) / 2, (height() - hint.height()) / 2, hint.width(),
                     hint.height());
  p.fillPath(pillPath(track), on_ ? colors(this).accent : kitColors(this).fillSecondary);
  const double knob = track.height() - 2 * kKnobInset;
  const double x = on_ ? track.right() - kKnobInset - knob : track.left() + kKnobInset;
  const QRectF knobBox(x, track.top() + kKnobInset, knob, knob);
  QPainterPath circle;
  circle.addEllipse(knobBox);
  paintShadow(p, circle, QColor(0, 0, 0, 40), {0, 1}, 3);
  p.fillPath(circle, kitColors(this).onColor);
}

}  // namespace halvoren
