#include "app/features/tasks/presentation/projects/glyph_view.h"

#include <cmath>

#include <QtGui/QPainter>

namespace halvoren {

GlyphView::GlyphView(char32_t glyph, double size, ColorOf color, IconStyle style, QWidget* parent, int box)
    : QWidget(parent), glyph_(glyph), size_(size), color_(std::move(color)), style_(style) {
  const int side = std::max(box, static_cast<int>(std::ceil(size)));
  setFixedSize(side, side);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void GlyphView::setGlyph(char32_t glyph) {
  glyph_ = glyph;
  update();
}

void GlyphView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  paintIcon(p, QRectF(rect()), glyph_, size_, color_(this), style_);
}

}  // namespace halvoren
