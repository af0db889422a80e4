// The add-songs sheet of a song set: the user searches the church songbook as the songs list offers it (its
// filters apply here too), ticks songs and appends them, in the order ticked, to the end of the set in one
// request. It completes with the set's new detail, or none when dismissed.
//
//   std::optional<SongSetDetail> added = co_await showAddSongsToSetSheet(this, &container, set.id);
//
// Only songs with a slug are offered (never the built-in ones); the search narrows them by title and author.
// Ticked songs stay ticked, with their chips, while a search hides them. A failed request keeps the sheet
// open with the failure text and the selection; a reply after the sheet closed is dropped.
//
// Keys: "add-songs-line", "add-songs-chips" (chips "add-songs-chip-<slug>"), "add-songs-search",
// "add-songs-list" (rows "add-songs-row-<slug>"), "add-songs-empty", "add-songs-error", "add-songs-submit".
// UI thread only; the container outlives the sheet.
#pragma once

#include "app/features/songs/domain/song.h"
#include "app/features/songs/domain/song_set.h"

#include "foundation/async/task.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QList>

#include <optional>

class QWidget;

namespace halvoren {

// The songs with a slug whose title or author contains the trimmed, lower-cased query, in their order.
QList<Song> addSongsOffered(const QList<Song>& songs, const QString& query);

// Unticks every picked song with the song's slug, or else appends the song.
void toggleAddSongsSelection(QList<Song>& selection, const Song& song);

QCoro::Task<std::optional<SongSetDetail>> showAddSongsToSetSheet(QWidget* context,
                                                                 foundation::ProviderContainer* container,
                                                                 qint64 setId);

}  // namespace halvoren
