// SongsCatalogRow: how one song of the catalogue list is measured and painted (the list's rows are painted
// elements, not widgets): the accent music-note tile, the title, under it the lyrics snippet of a search hit
// or else the original title, and at the end the "Chords" badge and the key badge — or, while the song's body
// is being fetched before it opens, a small spinner instead. A selected row (the one in the detail pane) is
// tinted; a divider 64 px from the left edge sits above a song that follows another song.
//
//   const double h = SongsCatalogRow::measure(song, snippet, view);
//   SongsCatalogRow::paint(p, box, song, snippet, {.divider = true, .selection = 0, .busy = false}, view);
//
// UI thread only (fonts and palette of `view`).
#pragma once

#include "app/features/songs/domain/song.h"

#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

class QPainter;
class QWidget;

namespace halvoren {

class SongsCatalogRow {
 public:
  static constexpr double kTileSize = 38;
  static constexpr double kTileRadius = 10;
  static constexpr double kDividerIndent = 64;
  static constexpr double kMinHeight = 60;

  struct Options {
    bool divider = false;
    // The pane selection tint's strength, 0..1 (PaneSelectionTint).
    double selection = 0;
    bool busy = false;
  };

  // What shows under the title: the snippet when it is a non-empty text, else the original title when it has
  // a character other than white space (else the author line, which built-in and downloaded songs carry),
  // else nothing.
  enum class Subtitle { none, snippet, originalTitle };
  static Subtitle subtitleOf(const Song& song, const std::optional<QString>& snippet);
  // The line shown for Subtitle::originalTitle.
  static QString originalTitleLine(const Song& song);
  // The text of the key badge, or none when the key is blank.
  static std::optional<QString> keyBadgeText(const Song& song);

  static double measure(const Song& song, const std::optional<QString>& snippet, const QWidget* view);
  // What the row shows, in the order a reader says it: the title, the line under it, the chords badge and the
  // key badge (as "Key G": a lone letter says nothing of what it is).
  static QStringList spokenTexts(const Song& song, const std::optional<QString>& snippet,
                                 const QWidget* view);
  static void paint(QPainter& p, const QRectF& box, const Song& song, const std::optional<QString>& snippet,
                    const Options& options, const QWidget* view);
};

// The divider between two song rows and the painted section header of the search results.
class SongsSearchSectionHeader {
 public:
  // The action's tap area ("songs-beyond-show-all") when an action text is given; empty otherwise.
  static QRectF actionRect(const QRectF& box, const QString& title, const std::optional<QString>& action,
                           const QWidget* view);
  static double measure(const QWidget* view);
  static void paint(QPainter& p, const QRectF& box, const QString& title,
                    const std::optional<QString>& action, const QWidget* view);
};

}  // namespace halvoren
