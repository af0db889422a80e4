// The break sheet, the unknown-entry sheet and the viewer's break page of a song set.
//
//   auto result = co_await showSongSetBreakSheet(this, item.title, /*canRemove=*/true);
//   if (result && std::holds_alternative<SongSetBreakRemoved>(*result)) …remove the entry…
//   else if (result) …save std::get<SongSetBreakTitled>(*result).title (trimmed, may be empty)…
//   bool remove = co_await showSongSetUnknownRowSheet(this);
//
// The break sheet holds a caption field (at most 200 characters, focused when the sheet opens), the button
// that closes it with the trimmed caption ("Add", or "Save" when the break can be removed) and, for an
// existing break, "Remove break". The unknown-entry sheet explains that the app needs an update and offers
// to remove the entry. Closing either sheet without a button gives no result.
//
// Keys: "song-set-break-title", "song-set-break-submit", "song-set-break-remove",
// "song-set-unknown-row-remove", "song-set-break-page". UI thread only; the awaiting caller checks its own
// lifetime after the co_await.
#pragma once

#include "app/features/songs/domain/song_set.h"

#include "foundation/async/task.h"

#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <optional>
#include <variant>

namespace halvoren {

// The break sheet closed with a caption, trimmed; it may be empty.
struct SongSetBreakTitled {
  QString title;
  bool operator==(const SongSetBreakTitled&) const = default;
};
// The break sheet (or the unknown-entry sheet) closed with the entry's removal.
struct SongSetBreakRemoved {
  bool operator==(const SongSetBreakRemoved&) const = default;
};
using SongSetBreakResult = std::variant<SongSetBreakTitled, SongSetBreakRemoved>;

// Titled "Break"; none when the user closed the sheet without a button.
QCoro::Task<std::optional<SongSetBreakResult>> showSongSetBreakSheet(
    QWidget* context, std::optional<QString> existingTitle = std::nullopt, bool canRemove = false);

// Titled "Entry unavailable"; true exactly when the user chose to remove the entry.
QCoro::Task<bool> showSongSetUnknownRowSheet(QWidget* context);

// One page of the set viewer for a break or an entry of an unknown type: a large glyph, the entry's label
// and a line under it ("Keep swiping — the set continues" for a break, the update note otherwise).
class SongSetBreakPage : public QWidget {
  Q_OBJECT

 public:
  explicit SongSetBreakPage(SongSetItem item, QWidget* parent = nullptr);

  QString label() const;
  QString note() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void updateSpokenTexts();

  SongSetItem item_;
};

}  // namespace halvoren
