#include "app/core/ui/toolbars/round_button.h"

#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_shadow.h"
#include "app/core/ui/common/name_tool_tip.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace halvoren {

namespace {
constexpr double kSize = 44;
constexpr double kIcon = 20;
}  // namespace

QColor neutralRoundButtonFill(const QWidget* widget) {
  const auto c = colors(widget);
  return isDarkTheme(widget) ? c.surfaceAlt : c.surface;
}

RoundButton::RoundButton(char32_t icon, IconStyle iconStyle, QWidget* parent)
    : TapTarget(parent), icon_(icon), iconStyle_(iconStyle) {
  setFixedSize(static_cast<int>(kSize), static_cast<int>(kSize));
  callbacksChanged();
}

void RoundButton::callbacksChanged() {
  // Black at 8 %, 4 px down, blur 12, only while enabled.
  setKitShadow(this, isEnabled() ? std::optional(KitShadow{QColor(0, 0, 0, 20), {0, 4}, 12}) : std::nullopt);
}

void RoundButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath circle;
  circle.addEllipse(QRectF(rect()));
  p.fillPath(circle, fillColor());
  paintInk(p, circle);
  paintIcon(p, QRectF(rect()), icon_, kIcon, iconColor(), iconStyle_);
}

bool RoundButton::event(QEvent* event) { return showNameAsToolTip(this, event) || TapTarget::event(event); }

}  // namespace halvoren
