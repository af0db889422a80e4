// The rules of the song set screen that need no widget: the entries in the order being saved, the songs'
// numbers, the viewer's pages and the page of an entry, the order after a drag, the subtitle under the
// title and the texts sent when the set is shared to a chat.
//
//   const QList<SongSetItem> shown = songSetOrdered(detail.items, pendingOrder);
//   const QHash<qint64, int> numbers = songSetOrdinals(shown);           // songs only, from 1
//   const std::optional<int> page = songSetViewerIndexOf(shown, entry.id); // for "/song-sets/play"
//   const QList<qint64> ids = songSetReorderedIds(shown, 2, 0);           // the last of three to the top
//
// Pure functions; any thread (the texts: the thread of the catalogue they are given).
#pragma once

#include "app/features/songs/domain/song_set.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QLocale>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

class SongsSetsStrings;
class SongsStrings;

// The entries in `pending` order; as they are without one, when the lengths differ or an id is missing.
QList<SongSetItem> songSetOrdered(const QList<SongSetItem>& entries,
                                  const std::optional<QList<qint64>>& pending);
// Entry id to its number among the song entries, from 1 in the shown order; other entries get none.
QHash<qint64, int> songSetOrdinals(const QList<SongSetItem>& entries);
std::optional<int> songSetViewerIndexOf(const QList<SongSetItem>& entries, qint64 entryId);
// The ids after moving the entry at `oldIndex`: taken out, then put at `newIndex`, or at newIndex − 1 when
// that is past the old place (a drop index counted before the entry was taken out).
QList<qint64> songSetReorderedIds(const QList<SongSetItem>& entries, int oldIndex, int newIndex);

// "12 May" / "12 мая".
QString songSetDayMonth(const foundation::DateTime& date, const QLocale& locale);
// "12 May · 3 songs": the service date when there is one, then the song count.
QString songSetHeaderSubtitle(const SongsStrings& strings, const QLocale& locale, const SongSet& set);
// Song set “Easter” · 12 May / Набор «Easter» · 12 мая.
QString songSetShareHeading(const SongsSetsStrings& strings, const QLocale& locale, const SongSet& set);
// The heading, a line feed, the link.
QString songSetShareMessage(const QString& heading, const QString& link);

}  // namespace halvoren
