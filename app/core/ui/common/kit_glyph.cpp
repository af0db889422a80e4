#include "app/core/ui/common/kit_glyph.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"

#include <QtGui/QPainter>

namespace halvoren {

KitGlyph::KitGlyph(char32_t glyph, int size, QWidget* parent, int side)
    : QWidget(parent), glyph_(glyph), size_(size) {
  const int box = side > 0 ? side : size;
  setFixedSize(box, box);
}

void KitGlyph::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paintIcon(p, QRectF(rect()), glyph_, size_, kitColors(this).labelTertiary);
}

}  // namespace halvoren
