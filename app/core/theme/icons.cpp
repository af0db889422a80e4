#include "app/core/theme/icons.h"

#include <QtGui/QGlyphRun>
#include <QtGui/QPainter>
#include <QtGui/QRawFont>

#include <algorithm>
#include <cmath>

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
  // One glyph by its code point, drawn where centred text would put it (a text line's height is whole pixels;
  // centred text is clipped to its box when it spills over). As a glyph run rather than a text: laying out text
  // shapes it, and shaping loads the icon fonts' large ligature tables again for every size.
  const QRawFont font = QRawFont::fromFont(iconFont(size, style));
  const QList<quint32> glyphs = font.glyphIndexesForString(iconText(codePoint));
  if (glyphs.isEmpty()) return;
  const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
  const double width = advances.isEmpty() ? 0 : advances.first().x();
  const double height = std::ceil(font.ascent() + font.descent());
  QGlyphRun run;
  run.setRawFont(font);
  run.setGlyphIndexes(glyphs);
  run.setPositions({QPointF(0, 0)});
  const QPointF topLeft(box.left() + (box.width() - width) / 2, box.top() + (box.height() - height) / 2);
  painter.save();
  if (!box.contains(QRectF(topLeft, QSizeF(width, height)))) painter.setClipRect(box, Qt::IntersectClip);
  painter.setPen(color);
  painter.drawGlyphRun(topLeft + QPointF(0, font.ascent()), run);
  painter.restore();
}

}  // namespace halvoren
