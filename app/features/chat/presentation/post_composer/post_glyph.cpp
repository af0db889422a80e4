#include "app/features/chat/presentation/post_composer/post_glyph.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"

#include <QtGui/QPainter>

namespace halvoren {

PostGlyph::PostGlyph(char32_t glyph, int size, QWidget* parent, bool accent)
    : QWidget(parent), glyph_(glyph), accent_(accent) {
  setFixedSize(size, size);
}

void PostGlyph::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  paintIcon(p, rect(), glyph_, width() * 0.8, accent_ ? colors(this).accent : kitColors(this).labelSecondary);
}

}  // namespace halvoren
