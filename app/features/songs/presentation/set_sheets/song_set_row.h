// SongSetRow: how one set of the sets list is measured and painted (the list's rows are painted elements):
// the accent set tile, the title, under it the subtitle (songSetSubtitle) and at the end the visibility
// badge (SongSetVisibilityBadge: "Shared" on an accent tint, "Personal" on a neutral fill). A selected row
// (the set open in the detail pane) is tinted; a divider sits above every row but the first.
//
//   songSetSubtitle(set, this);                        // "5 Mar · 3 songs · Anna Smith"
//   const double h = SongSetRow::measure(set, view);
//   SongSetRow::paint(p, box, set, {.divider = true, .selection = 0}, view);
//
// UI thread only (fonts, palette and language of `view`).
#pragma once

#include "app/features/songs/domain/song_set.h"

#include <QtCore/QRectF>
#include <QtCore/QString>

class QPainter;
class QWidget;

namespace halvoren {

// The service date ("d MMM" in the language of `context`), the number of songs and, for a shared set, its
// author's name, joined by " · ".
QString songSetSubtitle(const SongSet& set, const QWidget* context);

class SongSetVisibilityBadge {
 public:
  static QString textOf(bool shared, const QWidget* context);
  static QSizeF size(bool shared, const QWidget* view);
  static void paint(QPainter& p, const QRectF& box, bool shared, const QWidget* view);
};

class SongSetRow {
 public:
  static constexpr double kTileSize = 38;
  static constexpr double kTileRadius = 10;
  static constexpr double kMinHeight = 60;

  struct Options {
    bool divider = false;
    // The pane selection tint's strength, 0..1 (PaneSelectionTint).
    double selection = 0;
  };

  static double measure(const SongSet& set, const QWidget* view);
  static void paint(QPainter& p, const QRectF& box, const SongSet& set, const Options& options,
                    const QWidget* view);
  // What a screen reader reads for the row: its title, its subtitle and its badge, as painted.
  static QString spokenText(const SongSet& set, const QWidget* view);
};

}  // namespace halvoren
