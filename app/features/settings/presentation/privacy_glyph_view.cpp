#include "app/features/settings/presentation/privacy_glyph_view.h"

#include <QtGui/QPainter>

#include <cmath>

namespace halvoren {

PrivacyGlyphView::PrivacyGlyphView(char32_t glyph, double size, ColorOf color, QWidget* parent)
    : QWidget(parent), glyph_(glyph), size_(size), color_(std::move(color)) {
  setFixedSize(sizeHint());
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize PrivacyGlyphView::sizeHint() const {
  const int side = static_cast<int>(std::ceil(size_)) + 4;
  return QSize(side, side);
}

void PrivacyGlyphView::setGlyph(char32_t glyph) {
  if (glyph_ == glyph) return;
  glyph_ = glyph;
  update();
}

void PrivacyGlyphView::setColor(ColorOf color) {
  color_ = std::move(color);
  update();
}

void PrivacyGlyphView::setStyle(IconStyle style) {
  style_ = style;
  update();
}

void PrivacyGlyphView::paintEvent(QPaintEvent*) {
  if (!glyph_ || !color_) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  paintIcon(p, QRectF(rect()), glyph_, size_, color_(this), style_);
}

}  // namespace halvoren
