#include "app/features/church/presentation/visit/visit_glyph_view.h"

#include "app/core/theme/icons.h"

#include <QtGui/QPainter>

namespace halvoren {

VisitGlyphView::VisitGlyphView(char32_t glyph, ColorOf color, int size, QWidget* parent)
    : QWidget(parent), glyph_(glyph), color_(std::move(color)), size_(size) {
  setFixedSize(size, size);
}

void VisitGlyphView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  paintIcon(p, QRectF(rect()), glyph_, size_ * 0.9, color_(this));
}

}  // namespace halvoren
