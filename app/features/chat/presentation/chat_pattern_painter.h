// The procedural painters of the wallpaper patterns: dots, diagonal lines, a glow, doodles and rings, drawn
// from the top-left corner of an area from constants, with no image files.
//
//   paintChatPatternStack(painter, ChatWallpaperPatterns::defaultFor(surface), /*dark*/ true, size);
//   paintChatPattern(painter, ChatPatternStyle::dots, palette, size);    // the motif layer alone
//
// The geometry functions below are what the painters draw, one entry per dot or tile. Nothing is clipped:
// the caller clips or paints into an image of the area's size. UI thread (the glyph cache).
#pragma once

#include "app/features/chat/presentation/chat_wallpaper_patterns.h"

#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QSizeF>

class QPainter;

namespace halvoren {

inline constexpr double kDoodleTile = 230;
inline constexpr double kRingsTile = 260;
// The glyphs stroked in each doodle tile and the rings drawn in each rings tile.
inline constexpr int kDoodlePlacementCount = 25;
inline constexpr int kRingCount = 19;

// Centres of the dots: rows 28 apart from y = 14, the odd rows shifted right by 14.
QList<QPointF> dotPatternCentres(QSizeF area);
// Top-left corners of the square tiles of side `tile` that cover `area` from (0, 0).
QList<QPointF> patternTileOrigins(QSizeF area, double tile);
// Where the diagonal lines start on the top edge: x = −height, then every 22 pixels while left of the width.
QList<double> diagonalLineStarts(QSizeF area);

// The motif of `style` in the palette's inks.
void paintChatPattern(QPainter& painter, ChatPatternStyle style, const ChatPatternPalette& palette,
                      QSizeF area);
// The whole wallpaper: the palette's base, the motif, then the tint over both.
void paintChatPatternStack(QPainter& painter, const ChatWallpaperPattern& pattern, bool dark, QSizeF area);

}  // namespace halvoren
