#include "app/features/songs/domain/song_set.h"

#include "app/features/songs/domain/sheet/transposer.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QString songSetTextOr(const std::optional<QString>& text) { return text ? *text : u"none"_s; }

}  // namespace

bool songSetEditable(const SongSet& set) { return set.canEdit.value_or(set.mine); }

bool canOpenSongSetItem(const SongSetItem& item) {
  return item.isSong() && item.available && item.songSlug && !item.songSlug->isEmpty();
}

bool isSongSetViewerPage(const SongSetItem& item) { return !item.isSong() || canOpenSongSetItem(item); }

QList<SongSetItem> songSetViewerPages(const QList<SongSetItem>& items) {
  QList<SongSetItem> pages;
  for (const SongSetItem& item : items) {
    if (isSongSetViewerPage(item)) pages.append(item);
  }
  return pages;
}

std::optional<int> keyOffsetSemitones(const SongSetItem& item) {
  if (!item.songKey || !item.arrangementKey) return std::nullopt;
  const std::optional<int> distance = keyDistanceSemitones(item.arrangementKey, item.songKey);
  if (!distance || *distance == 0) return std::nullopt;
  return distance;
}

bool keyChanged(const SongSetItem& item) {
  return item.songKey && item.arrangementKey && *item.songKey != *item.arrangementKey;
}

QString toString(const SongSet& set) {
  return u"SongSet(id: %1, title: %2, serviceDate: %3, visibility: %4, itemCount: %5, mine: %6, canEdit: %7)"_s
      .arg(set.id)
      .arg(set.title, set.serviceDate ? set.serviceDate->toIso8601String() : u"none"_s, set.visibility)
      .arg(set.itemCount)
      .arg(set.mine ? u"true"_s : u"false"_s,
           set.canEdit ? (*set.canEdit ? u"true"_s : u"false"_s) : u"none"_s);
}

QString toString(const SongSetItem& item) {
  return u"SongSetItem(id: %1, position: %2, type: %3, title: %4, songSlug: %5, songKey: %6)"_s.arg(item.id)
      .arg(item.position)
      .arg(item.type, songSetTextOr(item.title), songSetTextOr(item.songSlug), songSetTextOr(item.songKey));
}

QString toString(SongSetScope scope) {
  switch (scope) {
    case SongSetScope::all:
      return u"SongSetScope.all"_s;
    case SongSetScope::mine:
      return u"SongSetScope.mine"_s;
    case SongSetScope::shared:
      return u"SongSetScope.shared"_s;
  }
  return u"SongSetScope.all"_s;
}

}  // namespace halvoren
