// The page of a chord sheet laid out for one width: where every section label, chord and lyric piece goes.
// The sheet view paints from it; tests and the bench run it with plain measure callbacks.
//
//   SongSheetLayoutInput in{.sheet = shown, .prefs = prefs, .width = 420, …measures and styles…};
//   SongSheetLayout page = layoutSongSheet(in);
//   for (const SongSheetItem& item : page.items) draw(item);
//
// Pure apart from the callbacks; any thread.
#pragma once

#include "app/features/songs/domain/sheet/song_sheet.h"
#include "app/features/songs/domain/song_prefs.h"
#include "app/features/songs/presentation/sheet_view/lyric_wrap.h"

#include <QtCore/QPointF>

#include <functional>

namespace halvoren {

// One text of the laid-out page; `pos` is the top-left of its row box, `lineTop` the top of the line (or label)
// it belongs to: never decreasing along the items, so a painter finds the visible ones by binary search.
struct SongSheetItem {
  enum class Kind { lyric, chord, label };
  Kind kind = Kind::lyric;
  QString text;
  QPointF pos;
  double lineTop = 0;

  bool operator==(const SongSheetItem&) const = default;
};

struct SongSheetLayout {
  QList<SongSheetItem> items;  // in reading order
  double tallestLine = 0;      // the highest line box (a chord row with its lyric row, or a label)
  double width = 0;            // at least the width asked for; wider when an unwrapped row is longer
  double height = 0;
};

struct SongSheetLayoutInput {
  SongSheet sheet;
  SongPrefs prefs;
  double width = 0;
  TextMeasure measureLyric;
  TextMeasure measureChord;
  TextMeasure measureLabel;
  double lyricRowHeight = 0;
  double chordRowHeight = 0;
  double labelRowHeight = 0;
  double chordGap = 0;     // chordSeparationGap
  double minChordGap = 0;  // minChordSeparationGap
  double maxPush = 0;      // maxIntraWordPush
  // The shown name of a section kind without a label of its own; empty for none.
  std::function<QString(SectionKind)> kindLabel;
};

// The spacing of the page, in logical pixels.
namespace SongSheetMetrics {
inline constexpr double kSidePadding = 16;
inline constexpr double kLabelSpaceAbove = 20;
inline constexpr double kLabelSpaceBelow = 6;
inline constexpr double kLineSpace = 2;  // above and below a text line
inline constexpr double kBlankLine = 12;
inline constexpr double kSectionSpaceAfter = 12;
}  // namespace SongSheetMetrics

SongSheetLayout layoutSongSheet(const SongSheetLayoutInput& input);

// The label a section shows: its own when it holds a non-blank character, else the name of its kind.
QString effectiveSectionLabel(const SongSection& section,
                              const std::function<QString(SectionKind)>& kindLabel);

}  // namespace halvoren
