// Song sets: the running order of a service. A SongSet is one set as the client keeps it, a SongSetItem one
// of its entries (a song sung in a key chosen for this set, a break with a caption, or an entry of a kind
// this client does not know), a SongSetDetail the set with its entries in order.
//
//   SongSetDetail detail = …;
//   for (const SongSetItem& item : detail.items) {
//     if (item.isBreak()) showBreak(item.title);
//     else if (canOpenSongSetItem(item)) openSong(*item.songSlug, item.songKey);
//   }
//   if (songSetEditable(detail.set)) showEditActions();
//
// Plain value types: change a copy field by field. Any thread.
#pragma once

#include "foundation/time/date_time.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

inline constexpr char16_t kSongSetVisibilityWorkspace[] = u"WORKSPACE";
inline constexpr char16_t kSongSetVisibilityPersonal[] = u"PERSONAL";
inline constexpr char16_t kSongSetItemTypeSong[] = u"SONG";
inline constexpr char16_t kSongSetItemTypeBreak[] = u"BREAK";

struct SongSet {
  qint64 id = 0;
  QString title;                       // empty when a cached payload has none
  std::optional<QString> description;  // a blank text is kept as none
  std::optional<foundation::DateTime> serviceDate;
  QString visibility = QString::fromUtf16(kSongSetVisibilityPersonal);
  int itemCount = 0;  // songs only; breaks and other entries do not count
  bool mine = false;
  std::optional<qint64> createdBy;
  std::optional<QString> authorName;  // filled only by the visible-sets list
  std::optional<bool> canEdit;        // none until a detail reply told it; readers then take `mine`
  foundation::DateTime createdAt;     // the epoch in UTC when unknown
  foundation::DateTime updatedAt;

  bool isShared() const { return visibility == QStringView(kSongSetVisibilityWorkspace); }
  bool operator==(const SongSet&) const = default;
};

// The user may change the set and its entries: `canEdit` when known, else `mine`.
bool songSetEditable(const SongSet& set);

struct SongSetItem {
  qint64 id = 0;
  int position = 0;
  QString type = QString::fromUtf16(kSongSetItemTypeSong);  // SONG, BREAK or any other text the server sends
  std::optional<QString> title;                             // the entry's own caption; a break's caption
  bool available = true;                                    // false: the song was removed from the songbook
  std::optional<QString> songSlug;
  std::optional<QString> songTitle;
  std::optional<QString> songAuthors;
  std::optional<qint64> arrangementId;
  std::optional<QString> arrangementKey;
  std::optional<QString> songKey;  // the key chosen for the song in this set
  std::optional<bool> hasChords;
  std::optional<QString> note;

  bool isSong() const { return type == QStringView(kSongSetItemTypeSong); }
  bool isBreak() const { return type == QStringView(kSongSetItemTypeBreak); }
  // Neither a song nor a break: a kind of entry this client cannot show.
  bool isUnknown() const { return !isSong() && !isBreak(); }
  bool operator==(const SongSetItem&) const = default;
};

// A song that is available and names its song.
bool canOpenSongSetItem(const SongSetItem& item);
// The set viewer's pages: every entry that is not a song, and the songs that can be opened.
bool isSongSetViewerPage(const SongSetItem& item);
QList<SongSetItem> songSetViewerPages(const QList<SongSetItem>& items);
// The semitones from the arrangement's key to the set's key (-5 to +6); none when either key is missing,
// the keys are not musical keys, or they are the same.
std::optional<int> keyOffsetSemitones(const SongSetItem& item);
// Both keys are given and differ as texts.
bool keyChanged(const SongSetItem& item);

struct SongSetDetail {
  SongSet set;
  QList<SongSetItem> items;  // in the set's order
  bool operator==(const SongSetDetail&) const = default;
};

// Which sets the list shows: every set, the user's own, the shared ones (a shared set of the user's own is in
// both of the last two).
enum class SongSetScope { all, mine, shared };

// "SongSet(id: 12, title: Easter, visibility: WORKSPACE, …)" for diagnostics and test failures.
QString toString(const SongSet& set);
QString toString(const SongSetItem& item);
QString toString(SongSetScope scope);

}  // namespace halvoren
