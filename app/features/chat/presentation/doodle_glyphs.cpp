#include "app/features/chat/presentation/doodle_glyphs.h"

#include <QtCore/QtMath>

#include <array>
#include <cmath>
#include <optional>

namespace halvoren {

namespace {

enum class ArcTurn { clockwise, counterClockwise };

// Appends to `path` the shorter arc of a circle of radius `r` from the current point to `end`, turning the
// given way on screen (y grows downward).
void glyphArcTo(QPainterPath& path, QPointF end, double r, ArcTurn turn) {
  const QPointF start = path.currentPosition();
  const QPointF mid = (start + end) / 2;
  const QPointF chord = end - start;
  const double half = std::hypot(chord.x(), chord.y()) / 2;
  if (half == 0) return;
  const double h = std::sqrt(std::max(0.0, r * r - half * half));
  const QPointF normal(-chord.y() / (2 * half), chord.x() / (2 * half));
  for (const QPointF centre : {mid + normal * h, mid - normal * h}) {
    // Screen angles: positive turns clockwise on screen.
    const double a0 = std::atan2(start.y() - centre.y(), start.x() - centre.x());
    const double a1 = std::atan2(end.y() - centre.y(), end.x() - centre.x());
    double sweep = std::fmod(a1 - a0 + 4 * M_PI, 2 * M_PI);  // clockwise, 0 … 2π
    if (turn == ArcTurn::counterClockwise) sweep -= 2 * M_PI;
    if (std::abs(sweep) > M_PI + 1e-9) continue;
    // QPainterPath measures angles counter-clockwise on screen.
    path.arcTo(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), -qRadiansToDegrees(a0),
               -qRadiansToDegrees(sweep));
    return;
  }
  path.lineTo(end);  // a radius shorter than half the chord: no circle reaches
}

void glyphRoundedRect(QPainterPath& path, double l, double t, double r, double b, double k) {
  path.addRoundedRect(QRectF(QPointF(l, t), QPointF(r, b)), k, k);
}

void glyphOval(QPainterPath& path, double x, double y, double w, double h) {
  path.addEllipse(QPointF(x, y), w / 2, h / 2);
}

void glyphSegment(QPainterPath& path, QPointF from, QPointF to) {
  path.moveTo(from);
  path.lineTo(to);
}

// One function per glyph, each drawing in the 24 × 24 box.
void bubbleGlyph(QPainterPath& p) {
  glyphRoundedRect(p, 2, 3, 22, 17, 6);
  p.moveTo(9, 17);
  p.lineTo(7, 21);
  p.lineTo(13, 17);
}

void heartGlyph(QPainterPath& p) {
  p.moveTo(12, 20);
  p.cubicTo(5, 15, 3, 10, 6, 7);
  p.cubicTo(8, 5, 11, 6, 12, 9);
  p.cubicTo(13, 6, 16, 5, 18, 7);
  p.cubicTo(21, 10, 19, 15, 12, 20);
  p.closeSubpath();
}

void sparkleGlyph(QPainterPath& p) {
  p.moveTo(12, 3);
  for (const QPointF q : {QPointF(13.6, 10.4), QPointF(21, 12), QPointF(13.6, 13.6), QPointF(12, 21),
                          QPointF(10.4, 13.6), QPointF(3, 12), QPointF(10.4, 10.4)}) {
    p.lineTo(q);
  }
  p.closeSubpath();
}

void planeGlyph(QPainterPath& p) {
  p.moveTo(3, 12);
  p.lineTo(21, 4);
  p.lineTo(15, 20);
  p.lineTo(11.5, 13.5);
  p.closeSubpath();
  glyphSegment(p, {11.5, 13.5}, {21, 4});
}

void sunGlyph(QPainterPath& p) {
  glyphOval(p, 12, 12, 8, 8);
  glyphSegment(p, {12, 3}, {12, 5.6});
  glyphSegment(p, {12, 18.4}, {12, 21});
  glyphSegment(p, {3, 12}, {5.6, 12});
  glyphSegment(p, {18.4, 12}, {21, 12});
  glyphSegment(p, {5.6, 5.6}, {7.5, 7.5});
  glyphSegment(p, {16.5, 16.5}, {18.4, 18.4});
  glyphSegment(p, {18.4, 5.6}, {16.5, 7.5});
  glyphSegment(p, {7.5, 16.5}, {5.6, 18.4});
}

void noteGlyph(QPainterPath& p) {
  p.moveTo(9.4, 18);
  p.lineTo(9.4, 6.4);
  p.lineTo(19, 4.4);
  p.lineTo(19, 16);
  glyphOval(p, 7.2, 18, 4.6, 4.6);
  glyphOval(p, 16.8, 16, 4.6, 4.6);
}

void smileGlyph(QPainterPath& p) {
  glyphOval(p, 12, 12, 16, 16);
  p.moveTo(8.6, 14);
  p.quadTo(12, 17, 15.4, 14);
  glyphOval(p, 9.4, 9.8, 1.4, 1.4);
  glyphOval(p, 14.6, 9.8, 1.4, 1.4);
}

void envelopeGlyph(QPainterPath& p) {
  glyphRoundedRect(p, 2, 5, 22, 19, 3);
  p.moveTo(3.5, 7);
  p.lineTo(12, 13.5);
  p.lineTo(20.5, 7);
}

void cameraGlyph(QPainterPath& p) {
  glyphRoundedRect(p, 2, 7, 22, 20, 4);
  glyphOval(p, 12, 13.5, 8, 8);
  p.moveTo(8, 7);
  p.lineTo(9.5, 4);
  p.lineTo(14.5, 4);
  p.lineTo(16, 7);
}

void giftGlyph(QPainterPath& p) {
  glyphRoundedRect(p, 3, 9, 21, 21, 2);
  glyphSegment(p, {12, 9}, {12, 21});
  glyphSegment(p, {3, 13.5}, {21, 13.5});
  p.moveTo(12, 9);
  p.cubicTo(8, 9, 6, 6.5, 8, 5);
  p.cubicTo(10, 3.8, 12, 6, 12, 9);
  p.cubicTo(12, 6, 14, 3.8, 16, 5);
  p.cubicTo(18, 6.5, 16, 9, 12, 9);
}

void bellGlyph(QPainterPath& p) {
  p.moveTo(12, 4);
  p.cubicTo(8, 4, 6.5, 7, 6.5, 10);
  p.lineTo(6.5, 14);
  p.lineTo(4.5, 17);
  p.lineTo(19.5, 17);
  p.lineTo(17.5, 14);
  p.lineTo(17.5, 10);
  p.cubicTo(17.5, 7, 16, 4, 12, 4);
  p.closeSubpath();
  p.moveTo(10, 19.5);
  glyphArcTo(p, {14, 19.5}, 2.2, ArcTurn::counterClockwise);
}

void flagGlyph(QPainterPath& p) {
  glyphSegment(p, {5, 3}, {5, 21});
  p.moveTo(5, 4);
  p.cubicTo(9, 2.5, 12, 6, 19, 4.5);
  p.lineTo(19, 12.5);
  p.cubicTo(12, 14, 9, 10.5, 5, 12);
}

void coffeeGlyph(QPainterPath& p) {
  p.moveTo(4, 8);
  p.lineTo(17, 8);
  p.lineTo(17, 15);
  glyphArcTo(p, {12, 20}, 5, ArcTurn::clockwise);
  p.lineTo(9, 20);
  glyphArcTo(p, {4, 15}, 5, ArcTurn::clockwise);
  p.closeSubpath();
  p.moveTo(17, 9.5);
  p.lineTo(18.5, 9.5);
  glyphArcTo(p, {18.5, 14.5}, 2.5, ArcTurn::clockwise);
  p.lineTo(17, 14.5);
  p.moveTo(8.5, 5.5);
  p.quadTo(9.5, 4, 8.5, 2.5);
  p.moveTo(12.5, 5.5);
  p.quadTo(13.5, 4, 12.5, 2.5);
}

void bookGlyph(QPainterPath& p) {
  p.moveTo(12, 5);
  p.cubicTo(9.5, 3.4, 6, 3.4, 3.5, 4.6);
  p.lineTo(3.5, 19);
  p.cubicTo(6, 17.8, 9.5, 17.8, 12, 19.4);
  p.cubicTo(14.5, 17.8, 18, 17.8, 20.5, 19);
  p.lineTo(20.5, 4.6);
  p.cubicTo(18, 3.4, 14.5, 3.4, 12, 5);
  p.closeSubpath();
  glyphSegment(p, {12, 5}, {12, 19.4});
}

void balloonGlyph(QPainterPath& p) {
  glyphOval(p, 12, 9, 14, 12);
  p.moveTo(11, 17.5);
  p.lineTo(13, 17.5);
  p.lineTo(12, 16);
  p.closeSubpath();
  p.moveTo(12, 17.5);
  p.quadTo(10.5, 20, 12, 22);
}

void micGlyph(QPainterPath& p) {
  glyphRoundedRect(p, 9, 3, 15, 14, 3);
  p.moveTo(5.5, 11);
  glyphArcTo(p, {18.5, 11}, 6.5, ArcTurn::counterClockwise);
  glyphSegment(p, {12, 17.5}, {12, 21});
}

void headphonesGlyph(QPainterPath& p) {
  p.moveTo(4, 15);
  p.lineTo(4, 13);
  glyphArcTo(p, {20, 13}, 8, ArcTurn::clockwise);
  p.lineTo(20, 15);
  glyphRoundedRect(p, 3, 14, 7, 20, 2);
  glyphRoundedRect(p, 17, 14, 21, 20, 2);
}

}  // namespace

QPainterPath buildDoodleGlyphPath(DoodleGlyph glyph) {
  QPainterPath p;
  switch (glyph) {
    case DoodleGlyph::bubble:
      bubbleGlyph(p);
      break;
    case DoodleGlyph::heart:
      heartGlyph(p);
      break;
    case DoodleGlyph::sparkle:
      sparkleGlyph(p);
      break;
    case DoodleGlyph::plane:
      planeGlyph(p);
      break;
    case DoodleGlyph::sun:
      sunGlyph(p);
      break;
    case DoodleGlyph::note:
      noteGlyph(p);
      break;
    case DoodleGlyph::smile:
      smileGlyph(p);
      break;
    case DoodleGlyph::envelope:
      envelopeGlyph(p);
      break;
    case DoodleGlyph::camera:
      cameraGlyph(p);
      break;
    case DoodleGlyph::gift:
      giftGlyph(p);
      break;
    case DoodleGlyph::bell:
      bellGlyph(p);
      break;
    case DoodleGlyph::flag:
      flagGlyph(p);
      break;
    case DoodleGlyph::coffee:
      coffeeGlyph(p);
      break;
    case DoodleGlyph::book:
      bookGlyph(p);
      break;
    case DoodleGlyph::balloon:
      balloonGlyph(p);
      break;
    case DoodleGlyph::mic:
      micGlyph(p);
      break;
    case DoodleGlyph::headphones:
      headphonesGlyph(p);
      break;
  }
  return p;
}

const QPainterPath& doodleGlyphPath(DoodleGlyph glyph) {
  static std::array<std::optional<QPainterPath>, kDoodleGlyphCount> cache;
  auto& slot = cache[size_t(glyph)];
  if (!slot) slot = buildDoodleGlyphPath(glyph);
  return *slot;
}

}  // namespace halvoren
