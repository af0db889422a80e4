#include "app/features/family/presentation/family_glyph.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/kit_palette.h"
#include "app/core/theme/theme_lookup.h"

#include <QtGui/QPainter>

namespace halvoren {

FamilyGlyphView::FamilyGlyphView(char32_t glyph, int size, QWidget* parent, bool accent)
    : QWidget(parent), glyph_(glyph), size_(size), accent_(accent) {
  setFixedSize(size_, size_);
}

void FamilyGlyphView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintIcon(painter, QRectF(rect()), glyph_, size_,
            accent_ ? colors(this).accent : kitColors(this).labelSecondary);
}

}  // namespace halvoren
