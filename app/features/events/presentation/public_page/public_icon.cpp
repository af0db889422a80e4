#include "app/features/events/presentation/public_page/public_icon.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"

#include <QtGui/QPainter>

namespace halvoren {

PublicIcon::PublicIcon(char32_t glyph, int side, QWidget* parent)
    : QWidget(parent), glyph_(glyph), side_(side) {
  setFixedSize(side, side);
}

void PublicIcon::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paintIcon(p, QRectF(rect()), glyph_, side_, kitColors(this).labelSecondary);
}

}  // namespace halvoren
