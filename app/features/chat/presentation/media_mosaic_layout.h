// The mosaic layout of photo and video albums: given each item's aspect ratio (width / height) and a bounding
// box, one rectangle per item. Two to four items take fixed arrangements chosen by their shapes; five to
// sixteen are split into two to four justified rows found by a cost search; more give no layout at all.
//
//   const auto tiles = mosaicLayout({1.5, 1.6}, 300, 400);   // two wide photos stacked
//   const QSizeF box = mosaicSize(tiles);                    // 300 × 376.5
//
// Tiles are 2 logical pixels apart, without an outer margin, in double precision (nothing is snapped).
// Callers pass finite ratios above 0 and a maximum height of at least 4/3 of the maximum width.
// Pure; any thread.
#pragma once

#include <QtCore/QList>
#include <QtCore/QRectF>
#include <QtCore/QSizeF>
#include <QtCore/QString>

namespace halvoren {

struct MosaicTile {
  int index = 0;  // the item's position in the input
  QRectF rect;    // from the album's top-left corner

  // "MosaicTile(<index>, (<left>, <top>, <width>, <height>))", for diagnostics.
  QString toString() const;
  bool operator==(const MosaicTile&) const = default;
};

QList<MosaicTile> mosaicLayout(const QList<double>& aspectRatios, double maxWidth, double maxHeight);

// The box the tiles fill: the largest right and bottom edges (0 × 0 for no tiles).
QSizeF mosaicSize(const QList<MosaicTile>& tiles);

}  // namespace halvoren
