// SongSetBreakRow: a break (or an entry of a type this client does not know) in a set's list: a band of two
// rules with the entry's label between them ("Sermon", else "Break" / "Entry unavailable"), and, while the
// set is being edited, the drag handle and swipe actions ("Caption" for a break, then "Remove break" or
// "Remove from the set"). A tap and a long press (right click) on the band run onTap.
//
//   SongSetBreakRowOptions o;
//   o.onCaption = [this, item] { editBreak(item); };      // breaks of an editable set
//   o.onTap = o.onCaption;
//   o.onRemove = [this, item] { remove(item); };
//   o.dragIndex = listIndex;
//   auto* row = new SongSetBreakRow(item, o, this);
//
// Make a row with its parent: its texts follow the parent's language. Keys: "song-set-break-<id>" (the row), "song-set-break-band-<id>", "song-set-drag-<id>",
// "song-set-slidable-<id>". UI thread only.
#pragma once

#include "app/features/songs/domain/song_set.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

namespace halvoren {

class SongSetDragHandle;
class SongSetSlidable;
class TapTarget;

// Where the band draws: the label centred, as wide as it needs up to the row less its side margins, and the
// two rules in what it leaves (none when the label takes it all).
inline constexpr double kSongSetBreakSide = 16;
struct SongSetBreakBand {
  double labelLeft = 0;
  double labelWidth = 0;
  double rule = 0;
  bool operator==(const SongSetBreakBand&) const = default;
};
SongSetBreakBand songSetBreakBand(double width, double labelWidth);

struct SongSetBreakRowOptions {
  std::function<void()> onCaption;
  std::function<void()> onTap;
  std::function<void()> onRemove;
  std::optional<int> dragIndex;
  QString groupTag;
};

class SongSetBreakRow : public QWidget {
  Q_OBJECT

 public:
  SongSetBreakRow(SongSetItem item, SongSetBreakRowOptions options, QWidget* parent = nullptr);

  const SongSetItem& item() const { return item_; }
  QString label() const;
  TapTarget* band() const { return band_; }
  SongSetDragHandle* dragHandle() const { return handle_; }
  SongSetSlidable* slidable() const { return slidable_; }

 private:
  SongSetItem item_;
  TapTarget* band_ = nullptr;
  SongSetDragHandle* handle_ = nullptr;
  SongSetSlidable* slidable_ = nullptr;
};

}  // namespace halvoren
