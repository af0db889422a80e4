#include "app/features/songs/presentation/set_screen/song_set_screen_rules.h"

#include "app/l10n/songs_sets_strings.h"
#include "app/l10n/songs_strings.h"

#include <QtCore/QSet>

namespace halvoren {

using namespace Qt::StringLiterals;

QList<SongSetItem> songSetOrdered(const QList<SongSetItem>& entries,
                                  const std::optional<QList<qint64>>& pending) {
  if (!pending || pending->size() != entries.size()) return entries;
  QHash<qint64, SongSetItem> byId;
  for (const SongSetItem& entry : entries) byId.insert(entry.id, entry);
  QList<SongSetItem> ordered;
  ordered.reserve(entries.size());
  for (qint64 id : *pending) {
    const auto it = byId.constFind(id);
    if (it == byId.constEnd()) return entries;
    ordered.append(*it);
  }
  return ordered;
}

QHash<qint64, int> songSetOrdinals(const QList<SongSetItem>& entries) {
  QHash<qint64, int> ordinals;
  int next = 1;
  for (const SongSetItem& entry : entries) {
    if (entry.isSong()) ordinals.insert(entry.id, next++);
  }
  return ordinals;
}

std::optional<int> songSetViewerIndexOf(const QList<SongSetItem>& entries, qint64 entryId) {
  const QList<SongSetItem> pages = songSetViewerPages(entries);
  for (int i = 0; i < pages.size(); ++i) {
    if (pages[i].id == entryId) return i;
  }
  return std::nullopt;
}

QList<qint64> songSetReorderedIds(const QList<SongSetItem>& entries, int oldIndex, int newIndex) {
  QList<qint64> ids;
  ids.reserve(entries.size());
  for (const SongSetItem& entry : entries) ids.append(entry.id);
  if (oldIndex < 0 || oldIndex >= ids.size()) return ids;
  const qint64 moved = ids.takeAt(oldIndex);
  const int at = newIndex > oldIndex ? newIndex - 1 : newIndex;
  ids.insert(std::clamp(at, 0, static_cast<int>(ids.size())), moved);
  return ids;
}

QString songSetDayMonth(const foundation::DateTime& date, const QLocale& locale) {
  return locale.toString(date.date(), u"d MMMM"_s);
}

QString songSetHeaderSubtitle(const SongsStrings& strings, const QLocale& locale, const SongSet& set) {
  QStringList parts;
  if (set.serviceDate) parts.append(songSetDayMonth(*set.serviceDate, locale));
  parts.append(strings.songSetsSongsCount(set.itemCount));
  return parts.join(u" · "_s);
}

QString songSetShareHeading(const SongsSetsStrings& strings, const QLocale& locale, const SongSet& set) {
  if (!set.serviceDate) return strings.songSetShareHeading(set.title);
  return strings.songSetShareHeadingDated(set.title, songSetDayMonth(*set.serviceDate, locale));
}

QString songSetShareMessage(const QString& heading, const QString& link) { return heading + u'\n' + link; }

}  // namespace halvoren
