#include "app/features/chat/presentation/chat_pattern_painter.h"

#include "app/features/chat/presentation/doodle_glyphs.h"

#include <QtGui/QPainter>
#include <QtGui/QRadialGradient>

#include <algorithm>
#include <array>

namespace halvoren {

namespace {

constexpr double kDotRadius = 2.2;
constexpr double kDotSpacing = 28;
constexpr double kDotStart = 14;
constexpr double kDiagonalWidth = 1.5;
constexpr double kDiagonalSpacing = 22;
constexpr double kDoodleStroke = 1.4;
constexpr double kGlowCentreX = 0.5;
constexpr double kGlowCentreY = 0.22;
constexpr double kGlowReach = 0.7;

struct DoodlePlacement {
  DoodleGlyph glyph;
  double x;
  double y;
  double turnDegrees;
  double scale;
};

using G = DoodleGlyph;
constexpr std::array<DoodlePlacement, kDoodlePlacementCount> kPlacements{{
    {G::bubble, 10, 6, -8, 1.0},      {G::heart, 56, 10, 12, 0.7},     {G::camera, 100, 4, -15, 0.85},
    {G::sparkle, 150, 12, 8, 0.65},   {G::envelope, 196, 6, -10, 0.8}, {G::note, 30, 48, 15, 0.8},
    {G::sun, 78, 52, -12, 0.6},       {G::gift, 122, 46, 6, 0.9},      {G::smile, 170, 54, -18, 0.7},
    {G::heart, 208, 44, 0, 0.55},     {G::coffee, 8, 92, -14, 0.7},    {G::plane, 52, 98, 10, 0.85},
    {G::bell, 98, 90, -6, 0.65},      {G::book, 144, 100, 14, 0.8},    {G::bubble, 192, 94, -12, 0.7},
    {G::balloon, 28, 138, 8, 0.9},    {G::sparkle, 74, 144, -15, 0.7}, {G::mic, 118, 136, 12, 0.6},
    {G::sun, 164, 146, -8, 0.85},     {G::note, 206, 138, 15, 0.6},    {G::headphones, 12, 182, -10, 0.75},
    {G::envelope, 58, 188, 14, 0.65}, {G::heart, 104, 180, -12, 0.9},  {G::flag, 150, 190, 8, 0.7},
    {G::plane, 194, 184, -14, 0.8},
}};

struct RingSpec {
  double cx;
  double cy;
  double radius;
  double stroke;
};

constexpr std::array<RingSpec, kRingCount> kRings{{
    {60, 50, 38, 1.3},   {92, 74, 26, 1.0},   {38, 86, 20, 0.8},   {190, 60, 48, 1.4}, {160, 100, 18, 0.8},
    {222, 96, 14, 1.0},  {80, 180, 44, 1.4},  {120, 150, 24, 1.0}, {52, 150, 16, 0.8}, {106, 212, 15, 1.0},
    {205, 190, 32, 1.2}, {232, 158, 20, 0.9}, {178, 222, 14, 1.0}, {20, 20, 8, 0.8},   {240, 110, 10, 0.8},
    {132, 116, 12, 0.9}, {20, 232, 10, 0.8},  {148, 242, 11, 0.9}, {126, 20, 9, 0.8},
}};

void paintDots(QPainter& painter, const QColor& ink, QSizeF area) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(ink);
  for (const QPointF centre : dotPatternCentres(area)) painter.drawEllipse(centre, kDotRadius, kDotRadius);
}

void paintDiagonal(QPainter& painter, const QColor& ink, QSizeF area) {
  QPen pen(ink, kDiagonalWidth);
  pen.setCapStyle(Qt::FlatCap);
  painter.setPen(pen);
  const double h = area.height();
  for (const double x : diagonalLineStarts(area)) painter.drawLine(QPointF(x, 0), QPointF(x + h, h));
}

void paintGlow(QPainter& painter, const QColor& ink, QSizeF area) {
  const double radius = std::max(kGlowReach * std::max(area.width(), area.height()), 1.0);
  QRadialGradient glow(QPointF(kGlowCentreX * area.width(), kGlowCentreY * area.height()), radius);
  QColor clear = ink;
  clear.setAlphaF(0);
  glow.setColorAt(0, ink);
  glow.setColorAt(1, clear);
  glow.setSpread(QGradient::PadSpread);
  painter.fillRect(QRectF(QPointF(0, 0), area), glow);
}

void paintDoodle(QPainter& painter, const QColor& ink, QSizeF area) {
  QPen pen(ink, kDoodleStroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  for (const QPointF tile : patternTileOrigins(area, kDoodleTile)) {
    for (const auto& placement : kPlacements) {
      painter.save();
      painter.translate(tile.x() + placement.x, tile.y() + placement.y);
      painter.rotate(placement.turnDegrees);  // clockwise on screen
      painter.scale(placement.scale, placement.scale);
      painter.drawPath(doodleGlyphPath(placement.glyph));
      painter.restore();
    }
  }
}

void paintRings(QPainter& painter, const QColor& fill, const QColor& outline, QSizeF area) {
  for (const QPointF tile : patternTileOrigins(area, kRingsTile)) {
    for (const auto& ring : kRings) {
      const QPointF centre(tile.x() + ring.cx, tile.y() + ring.cy);
      painter.setPen(Qt::NoPen);
      painter.setBrush(fill);
      painter.drawEllipse(centre, ring.radius, ring.radius);
      painter.setPen(QPen(outline, ring.stroke));
      painter.setBrush(Qt::NoBrush);
      painter.drawEllipse(centre, ring.radius, ring.radius);
    }
  }
}

}  // namespace

QList<QPointF> dotPatternCentres(QSizeF area) {
  QList<QPointF> centres;
  int row = 0;
  for (double y = kDotStart; y < area.height() + kDotSpacing; y += kDotSpacing, ++row) {
    const double first = row % 2 == 0 ? kDotStart : kDotSpacing;
    for (double x = first; x < area.width() + kDotSpacing; x += kDotSpacing) centres.append({x, y});
  }
  return centres;
}

QList<QPointF> patternTileOrigins(QSizeF area, double tile) {
  QList<QPointF> origins;
  for (double ty = 0; ty < area.height(); ty += tile) {
    for (double tx = 0; tx < area.width(); tx += tile) origins.append({tx, ty});
  }
  return origins;
}

QList<double> diagonalLineStarts(QSizeF area) {
  QList<double> starts;
  for (double x = -area.height(); x < area.width(); x += kDiagonalSpacing) starts.append(x);
  return starts;
}

void paintChatPattern(QPainter& painter, ChatPatternStyle style, const ChatPatternPalette& palette,
                      QSizeF area) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  switch (style) {
    case ChatPatternStyle::dots:
      paintDots(painter, palette.ink, area);
      break;
    case ChatPatternStyle::diagonal:
      paintDiagonal(painter, palette.ink, area);
      break;
    case ChatPatternStyle::glow:
      paintGlow(painter, palette.ink, area);
      break;
    case ChatPatternStyle::doodle:
      paintDoodle(painter, palette.ink, area);
      break;
    case ChatPatternStyle::rings:
      paintRings(painter, palette.ink, palette.accentInk.value_or(palette.ink), area);
      break;
  }
  painter.restore();
}

void paintChatPatternStack(QPainter& painter, const ChatWallpaperPattern& pattern, bool dark, QSizeF area) {
  const auto& palette = pattern.palette(dark);
  const QRectF whole(QPointF(0, 0), area);
  painter.fillRect(whole, palette.base);
  paintChatPattern(painter, pattern.style, palette, area);
  painter.fillRect(whole, palette.tint);
}

}  // namespace halvoren
