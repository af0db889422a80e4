#include "app/features/contacts/presentation/scan_glyph_view.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"

#include <QtGui/QPainter>

namespace halvoren {

ScanGlyphView::ScanGlyphView(char32_t glyph, int size, QWidget* parent)
    : QWidget(parent), glyph_(glyph), size_(size) {
  setFixedSize(size, size);
}

void ScanGlyphView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paintIcon(p, QRectF(rect()), glyph_, size_, colors(this).textSecondary);
}

}  // namespace halvoren
