// The set screen's rules without widgets: the songs' numbers and the viewer's pages (breaks are pages but
// have no number, an unavailable song is neither), the order after a drop, the order being saved, the
// subtitle and the share texts in both languages.
#include "app/features/songs/presentation/set_screen/song_set_screen_rules.h"

#include "app/l10n/app_localizations.h"
#include "app/l10n/locale_resolution.h"
#include "app/l10n/songs_sets_strings.h"
#include "app/l10n/songs_strings.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::DateTime;
using namespace Qt::StringLiterals;

SongSetItem songEntry(qint64 id, bool available = true) {
  SongSetItem item;
  item.id = id;
  item.songSlug = u"song-%1"_s.arg(id);
  item.available = available;
  return item;
}

SongSetItem breakEntry(qint64 id) {
  SongSetItem item;
  item.id = id;
  item.type = u"BREAK"_s;
  return item;
}

QList<qint64> idsOf(const QList<SongSetItem>& items) {
  QList<qint64> ids;
  for (const SongSetItem& item : items) ids.append(item.id);
  return ids;
}

TEST(SongSetScreenRulesTest, SongsAreNumberedAndTheViewerStartsAtTheirPage) {
  struct Case {
    const char* name;
    QList<SongSetItem> entries;
    QHash<qint64, int> ordinals;
    QList<std::pair<qint64, std::optional<int>>> pages;  // entry id, viewer index
  };
  const QList<Case> cases{
      {"song A, break, song B, song C",
       {songEntry(1), breakEntry(2), songEntry(3), songEntry(4)},
       {{1, 1}, {3, 2}, {4, 3}},
       {{1, 0}, {2, 1}, {3, 2}, {4, 3}}},
      {"an unavailable song A is no page, so C opens lower",
       {songEntry(1, false), breakEntry(2), songEntry(3), songEntry(4)},
       {{1, 1}, {3, 2}, {4, 3}},
       {{1, std::nullopt}, {2, 0}, {4, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(songSetOrdinals(c.entries), c.ordinals);
    for (const auto& [id, index] : c.pages) EXPECT_EQ(songSetViewerIndexOf(c.entries, id), index) << id;
  }
  SongSetItem unknown = songEntry(9);
  unknown.type = u"VIDEO"_s;
  EXPECT_EQ(idsOf(songSetViewerPages({unknown})), (QList<qint64>{9})) << "an unknown entry gets its page";
}

TEST(SongSetScreenRulesTest, ADropMovesTheEntryAndThePendingOrderShowsUntilItNoLongerFits) {
  const QList<SongSetItem> entries{songEntry(10), songEntry(11), songEntry(12)};
  struct Case {
    int oldIndex, newIndex;
    QList<qint64> ids;
  };
  const QList<Case> cases{
      {2, 0, {12, 10, 11}},  // the last of three to the top
      {0, 3, {11, 12, 10}},  // the first below the last: counted before it was taken out
      {0, 2, {11, 10, 12}},
      {1, 1, {10, 11, 12}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(songSetReorderedIds(entries, c.oldIndex, c.newIndex), c.ids) << c.oldIndex << "→" << c.newIndex;
  }
  EXPECT_EQ(idsOf(songSetOrdered(entries, QList<qint64>{12, 10, 11})), (QList<qint64>{12, 10, 11}));
  EXPECT_EQ(idsOf(songSetOrdered(entries, QList<qint64>{12, 10})), (QList<qint64>{10, 11, 12}))
      << "another length";
  EXPECT_EQ(idsOf(songSetOrdered(entries, QList<qint64>{12, 10, 99})), (QList<qint64>{10, 11, 12}))
      << "an id that is gone";
  EXPECT_EQ(idsOf(songSetOrdered(entries, std::nullopt)), (QList<qint64>{10, 11, 12}));
}

TEST(SongSetScreenRulesTest, TheSubtitleAndTheShareTextsInBothLanguages) {
  SongSet easter;
  easter.id = 12;
  easter.title = u"Easter"_s;
  easter.serviceDate = DateTime::utc(2026, 5, 12);
  easter.itemCount = 3;
  SongSet undated = easter;
  undated.serviceDate.reset();
  undated.itemCount = 1;
  struct Case {
    const char* language;
    QString subtitle, undatedSubtitle, heading, undatedHeading;
  };
  const QList<Case> cases{
      {"en", u"12 May · 3 songs"_s, u"1 song"_s, u"Song set “\u2068Easter\u2069” · 12 May"_s,
       u"Song set “\u2068Easter\u2069”"_s},
      {"ru", u"12 мая · 3 песни"_s, u"1 песня"_s, u"Набор «\u2068Easter\u2069» · 12 мая"_s,
       u"Набор «\u2068Easter\u2069»"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    const AppLocalizations& l10n = lookupAppLocalizations(QString::fromLatin1(c.language));
    const QLocale locale(QString::fromLatin1(c.language));
    EXPECT_EQ(songSetHeaderSubtitle(SongsStrings(l10n), locale, easter), c.subtitle);
    EXPECT_EQ(songSetHeaderSubtitle(SongsStrings(l10n), locale, undated), c.undatedSubtitle);
    EXPECT_EQ(songSetShareHeading(SongsSetsStrings(l10n), locale, easter), c.heading);
    EXPECT_EQ(songSetShareHeading(SongsSetsStrings(l10n), locale, undated), c.undatedHeading);
  }
  EXPECT_EQ(songSetShareMessage(u"Song set “Easter” · 12 May"_s, u"https://halvoren.app/grace/sets/12"_s),
            u"Song set “Easter” · 12 May\nhttps://halvoren.app/grace/sets/12"_s);
}

}  // namespace
}  // namespace halvoren
