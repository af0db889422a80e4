#include "app/core/ui/common/kit_text_button.h"

#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/disabled_label.h"
#include "app/core/ui/common/kit_painting.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

#include <cmath>

namespace halvoren {

KitTextButton::KitTextButton(QWidget* parent) : TapTarget(parent) {
  color_ = [](const QWidget* w) { return colors(w).accent; };
}

void KitTextButton::setText(const QString& text) {
  text_ = text;
  setAccessibleName(text);
  updateGeometry();
  update();
}

void KitTextButton::setStyle(TextStyle style, ColorOf color) {
  style_ = style;
  color_ = std::move(color);
  updateGeometry();
  update();
}

void KitTextButton::setMetrics(double horizontalPadding, double minimumHeight, double inkRadius) {
  padding_ = horizontalPadding;
  minimumHeight_ = minimumHeight;
  inkRadius_ = inkRadius;
  updateGeometry();
}

QSize KitTextButton::sizeHint() const {
  const QFont font = kitFont(this, style_);
  const double w = textWidth(text_, font) + 2 * padding_;
  const double h = std::max(minimumHeight_, QFontMetricsF(font).height() + 8);
  return QSize(static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(h)));
}

void KitTextButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  paintInk(p, roundedRect(rect(), inkRadius_));
  // Disabled: the label is dimmed only as far as it stays readable on the page.
  const QColor color = isEnabled() ? color_(this) : disabledLabel(this, color_(this));
  drawText(p, QRectF(rect()).adjusted(padding_, 0, -padding_, 0), text_, kitFont(this, style_), color,
           {.maxLines = 1, .alignment = Qt::AlignCenter, .wrap = false});
}

}  // namespace halvoren
