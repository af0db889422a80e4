#include "app/core/theme/icons.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QThread>
#include <QtGui/QGlyphRun>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>
#include <QtGui/QRawFont>

#include <algorithm>
#include <cmath>
#include <utility>

namespace halvoren {

namespace {

// The icon faces as the painting thread draws them, by style and pixel size. Looking a face up through the
// font configuration costs a good part of a millisecond for every face and size; a style's other sizes are
// made from the first one found instead (the same face and rendering settings, scaled), so a screen's dozen
// icons in six sizes look one face up per style. Only the application's thread keeps them, and only until the
// application goes: the font engines must not outlive the font database.
using IconFaces = QHash<std::pair<int, int>, QRawFont>;

IconFaces& iconFaces() {
  static IconFaces faces;
  return faces;
}

IconFaces* iconFacesOfThisThread() {
  if (QCoreApplication::instance() == nullptr || QThread::currentThread() != qApp->thread()) return nullptr;
  return &iconFaces();
}

QRawFont kept(IconFaces& faces, std::pair<int, int> key, QRawFont font) {
  if (faces.isEmpty()) qAddPostRoutine([] { iconFaces().clear(); });
  faces.insert(key, font);
  return font;
}

QRawFont iconRawFont(double size, IconStyle style) {
  const int pixels = std::max(1, qRound(size));
  IconFaces* faces = iconFacesOfThisThread();
  const std::pair<int, int> key(static_cast<int>(style), pixels);
  if (faces != nullptr) {
    if (const auto found = faces->constFind(key); found != faces->cend()) return found.value();
    for (auto it = faces->cbegin(); it != faces->cend(); ++it) {
      if (it.key().first != key.first) continue;
      QRawFont scaled = it.value();
      scaled.setPixelSize(pixels);
      if (scaled.isValid()) return kept(*faces, key, std::move(scaled));
    }
  }
  QRawFont font = QRawFont::fromFont(iconFont(size, style));
  // Kept only once the icon face itself answered: before the bundled fonts are in, another family does.
  if (faces != nullptr && font.isValid() && font.familyName() == iconFamily(style))
    return kept(*faces, key, std::move(font));
  return font;
}

}  // namespace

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

bool isStateMark(char32_t codePoint) {
  switch (codePoint) {
    case Icons::bellSlash:
    case Icons::megaphone:
    case Icons::pushPin:
    case Icons::sealCheck:
    case Icons::star:
      return true;
    default:
      return false;
  }
}

namespace {

ShownTextSink* shownTextSinkOf(QPainter& painter) {
  return dynamic_cast<ShownTextSink*>(painter.paintEngine());
}

void paintGlyph(QPainter& painter, const QRectF& box, char32_t codePoint, double size, const QColor& color,
                IconStyle style) {
  // One glyph by its code point, drawn where centred text would put it (a text line's height is whole pixels;
  // centred text is clipped to its box when it spills over). As a glyph run rather than a text: laying out text
  // shapes it, and shaping loads the icon fonts' large ligature tables again for every size.
  const QRawFont font = iconRawFont(size, style);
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

}  // namespace

void paintIcon(QPainter& painter, const QRectF& box, char32_t codePoint, double size, const QColor& color,
               IconStyle style) {
  paintIcon(painter, box, codePoint, size, color, style, QString());
}

void paintIcon(QPainter& painter, const QRectF& box, char32_t codePoint, double size, const QColor& color,
               IconStyle style, const QString& said) {
  paintGlyph(painter, box, codePoint, size, color, style);
  if (said.isEmpty() && !isStateMark(codePoint)) return;
  ShownTextSink* sink = shownTextSinkOf(painter);
  if (!sink) return;
  if (!said.isEmpty()) {
    sink->shownAsWords(said);
  } else if (isStateMark(codePoint)) {
    sink->shownMarkUnsaid(codePoint);
  }
}

PictureOfAName::PictureOfAName(QPainter& painter) : sink_(shownTextSinkOf(painter)) {
  if (sink_) sink_->pictureOfNameBegins();
}

PictureOfAName::~PictureOfAName() {
  if (sink_) sink_->pictureOfNameEnds();
}

}  // namespace halvoren
