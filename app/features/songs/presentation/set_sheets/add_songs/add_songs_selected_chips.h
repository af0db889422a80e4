// AddSongsSelectedChips: the horizontal strip of the songs picked in the add-songs sheet, in the order
// picked: one accent-tinted pill per song with its title (at most 160 px, cut with an ellipsis) and a close
// glyph; a tap anywhere on a chip calls onRemove with its song.
//
//   auto* chips = new AddSongsSelectedChips(this);
//   chips->setOnRemove([this](const Song& song) { toggle(song); });
//   chips->setSelection(selection_);
//
// Chip keys: "add-songs-chip-" followed by the song's slug. UI thread only.
#pragma once

#include "app/features/songs/domain/song.h"

#include <QtWidgets/QScrollArea>
#include "app/core/ui/common/scroll_page_area.h"

#include <functional>

namespace halvoren {

class AddSongsSelectedChips : public ScrollPageArea {
  Q_OBJECT

 public:
  static constexpr int kHeight = 44;
  static constexpr int kMaxTitleWidth = 160;

  explicit AddSongsSelectedChips(QWidget* parent = nullptr);

  void setOnRemove(std::function<void(const Song&)> onRemove) { onRemove_ = std::move(onRemove); }
  void setSelection(const QList<Song>& selection);
  const QList<Song>& selection() const { return selection_; }

 private:
  QList<Song> selection_;
  std::function<void(const Song&)> onRemove_;
};

}  // namespace halvoren
