#include "app/core/ui/inputs/input_glyph_button.h"

#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/name_tool_tip.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <cmath>

namespace halvoren {

InputGlyphButton::InputGlyphButton(char32_t glyph, IconStyle style, double size, QWidget* parent)
    : TapTarget(parent), glyph_(glyph), style_(style), size_(size) {
  color_ = [](const QWidget* w) { return kitColors(w).labelSecondary; };
}

void InputGlyphButton::setGlyph(char32_t glyph) {
  glyph_ = glyph;
  update();
}

void InputGlyphButton::setColor(ColorOf color) {
  color_ = std::move(color);
  update();
}

void InputGlyphButton::setInkRadius(double radius) {
  inkRadius_ = radius;
  update();
}

QSize InputGlyphButton::sizeHint() const {
  const int edge = static_cast<int>(std::ceil(size_));
  return QSize(edge, edge);
}

void InputGlyphButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box(rect());
  if (inkRadius_ > 0) {
    QPainterPath circle;
    circle.addEllipse(box.center(), inkRadius_, inkRadius_);
    paintInk(p, circle);
  }
  paintIcon(p, box, glyph_, size_, color_(this), style_);
}

bool InputGlyphButton::event(QEvent* event) {
  return showNameAsToolTip(this, event) || TapTarget::event(event);
}

}  // namespace halvoren
