#include "app/core/theme/icons.h"

#include <QtGui/QPainter>

#include <algorithm>

namespace halvoren {

QString iconFamily(IconStyle style) {
  switch (style) {
    case IconStyle::fill:
      return QStringLiteral("Phosphor-Fill");
    case IconStyle::bold:
      return QStringLiteral("Phosphor-Bold");
    case IconStyle::regular:
      break;
  }
  return QStringLiteral("Phosphor");
}

QFont iconFont(double size, IconStyle style) {
  QFont font(iconFamily(style));
  font.setPixelSize(std::max(1, qRound(size)));
  font.setHintingPreference(QFont::PreferNoHinting);
  // Never substitute another family: a missing glyph must show as missing, not as a letter of Inter.
  font.setStyleStrategy(QFont::NoFontMerging);
  return font;
}

QString iconText(char32_t codePoint) { return QString::fromUcs4(&codePoint, 1); }

void paintIcon(QPainter& painter, const QRectF& box, char32_t codePoint, double size, const QColor& color,
               IconStyle style) {
  painter.save();
  painter.setFont(iconFont(size, style));
  painter.setPen(color);
  painter.drawText(box, Qt::AlignCenter, iconText(codePoint));
  painter.restore();
}

}  // namespace halvoren
