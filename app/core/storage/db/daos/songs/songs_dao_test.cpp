// ctest-label: realtime (the local database answers from its own thread)
#include "app/core/storage/db/daos/songs/songs_dao.h"

#include "app/core/storage/db/app_database_provider.h"
#include "app/core/storage/db/daos/songs/song_sets_dao.h"
#include "app/core/storage/db/daos/songs/songs_providers.h"
#include "app/core/storage/db/db_test_support.h"
#include "app/core/storage/db/tables/app_song_lyrics.h"

#include "foundation/async/clock.h"
#include "foundation/di/provider_container.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::ColumnValue;
using foundation::SqlConnection;
using foundation::testing::runTask;
using foundation::testing::spinUntil;

// Sheets in the tests spell their summary out: "c=1|k=G|a=Ann|l=lyrics text" (chords, key, author, lyrics).
QString sheet(bool chords, const QString& key = {}, const QString& author = {},
              const QString& lyrics = u"la la"_s) {
  return u"c=%1|k=%2|a=%3|l=%4"_s.arg(chords ? 1 : 0).arg(key, author, lyrics);
}

SongBodySummary readSheet(const QString& body) {
  SongBodySummary s;
  for (const QString& part : body.split(u'|')) {
    const QString value = part.mid(2);
    if (part.startsWith(u"c="_s)) s.hasChords = value == u"1"_s;
    if (part.startsWith(u"k="_s) && !value.isEmpty()) s.key = value;
    if (part.startsWith(u"a="_s) && !value.isEmpty()) s.author = value;
    if (part.startsWith(u"l="_s)) {
      s.lyricsSearchText = value;
      s.firstLine = value.section(u'/', 0, 0);
    }
  }
  return s;
}

struct Arr {
  qint64 id;
  QString slug;
  bool isDefault = false;
  bool isCanonical = false;
  QString body = sheet(false);
  std::optional<QString> key;
};

AppSongArrangementsCompanion arrangement(const Arr& a) {
  return AppSongArrangementsCompanion::insert(a.slug, u"WORKSPACE"_s, a.body,
                                              {.id = a.id,
                                               .musicalKey = ColumnValue<QString>::ofNullable(a.key),
                                               .isCanonical = a.isCanonical,
                                               .isWorkspaceDefault = a.isDefault});
}

AppSongsCompanion song(const QString& slug, const QString& title, std::optional<QString> originalTitle = {}) {
  return AppSongsCompanion::insert(slug, title, u"ru"_s, u"WORKSPACE"_s,
                                   {.originalTitle = ColumnValue<QString>::ofNullable(originalTitle)});
}

// Real timers (the backfill yields between passes) with "now" pinned at the epoch.
class EpochClock final : public foundation::Clock {
 public:
  foundation::DateTime now() const override {
    return foundation::DateTime::fromMillisecondsSinceEpoch(0, true);
  }
  foundation::Duration elapsed() const override { return real_.elapsed(); }
  foundation::Timer singleShot(foundation::Duration d, std::function<void()> cb) override {
    return real_.singleShot(d, std::move(cb));
  }
  foundation::Timer periodic(foundation::Duration d, std::function<void()> cb) override {
    return real_.periodic(d, std::move(cb));
  }

 private:
  foundation::SystemClock real_;
};

class SongsDaoTest : public testing::DbTestBase {
 protected:
  void SetUp() override {
    db_ = openDatabase();
    calls_ = std::make_shared<std::atomic<int>>(0);
    failAtCall_ = std::make_shared<std::atomic<int>>(0);
    dao_ = makeDao(std::make_shared<foundation::SystemClock>());
  }
  std::unique_ptr<SongsDao> makeDao(std::shared_ptr<foundation::Clock> clock) {
    // Runs on the database worker: shared counters, no test state.
    auto summarize = [calls = calls_, failAt = failAtCall_](const QString& body) {
      const int call = ++*calls;
      if (*failAt != 0 && call >= *failAt) throw std::runtime_error("sheet parser failed");
      return readSheet(body);
    };
    return std::make_unique<SongsDao>(*db_, std::move(clock), summarize);
  }

  template <typename T>
  T await(QCoro::Task<T> task) {
    return runTask(std::move(task));
  }
  void apply(const SongsSyncPage& page) { await(dao_->applyPages({page}, dao_->ticket())); }
  SongCatalogEntity songRow(const QString& slug) {
    auto row = await(dao_->getSong(slug));
    EXPECT_TRUE(row.has_value()) << slug.toStdString();
    return row.value_or(SongCatalogEntity{});
  }
  bool hasLyrics(const QString& slug) {
    auto read = [t = &db_->appSongLyrics(), slug](SqlConnection& c) {
      return !c.selectRows(*t, {u"song_slug = ?"_s, {slug}}).isEmpty();
    };
    return await(db_->run(read));
  }
  // Songs and arrangements written behind the DAO's back: present but never summarised.
  void seedUnsummarised(int count) {
    auto write = [s = &db_->appSongs(), a = &db_->appSongArrangements(), count](SqlConnection& c) {
      c.transaction([&] {
        for (int i = 0; i < count; ++i) {
          const QString slug = u"s%1"_s.arg(i, 4, 10, QLatin1Char('0'));
          c.insert(*s, song(slug, u"Song "_s + slug));
          c.insert(*a,
                   arrangement({1000 + i, slug, false, true, sheet(true, u"G"_s, {}, u"line "_s + slug)}));
        }
      });
    };
    await(db_->run(write));
  }
  qint64 countWhere(const QString& sql) {
    auto read = [sql](SqlConnection& c) { return c.select(sql).at(0).at(0).toInt64(); };
    return await(db_->run(read));
  }

  std::shared_ptr<AppDatabase> db_;
  std::shared_ptr<std::atomic<int>> calls_;
  std::shared_ptr<std::atomic<int>> failAtCall_;
  std::unique_ptr<SongsDao> dao_;
};

TEST_F(SongsDaoTest, PrefersWorkspaceDefaultThenCanonicalThenFirstArrangement) {
  struct Case {
    const char* name;
    QList<Arr> arrangements;
    qint64 preferred;
  };
  const QList<Case> cases = {
      {"default over canonical", {{30, u"x"_s, false, true}, {20, u"x"_s, true, false}, {10, u"x"_s}}, 20},
      {"canonical without a default", {{30, u"x"_s}, {20, u"x"_s, false, true}, {10, u"x"_s}}, 20},
      {"neither: the first by id", {{30, u"x"_s}, {20, u"x"_s}, {10, u"x"_s}}, 10},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    await(dao_->clearAll());
    SongsSyncPage page{.songs = {song(u"x"_s, u"Amazing Grace"_s)}};
    for (const Arr& a : tc.arrangements) page.arrangements.append(arrangement(a));
    apply(page);
    EXPECT_EQ(songRow(u"x"_s).preferredArrangementId, tc.preferred);
    const auto preferred = await(dao_->getPreferredArrangement(u"x"_s));
    ASSERT_TRUE(preferred.has_value());
    EXPECT_EQ(preferred->id, tc.preferred);
  }
  EXPECT_FALSE(await(dao_->getPreferredArrangement(u"absent"_s)).has_value());
}

TEST_F(SongsDaoTest, SummaryTakesChordsFromAnySheetAndTheRestFromThePreferredOne) {
  apply({.songs = {song(u"x"_s, u"Amazing GRACE"_s)},
         .arrangements = {
             arrangement({1, u"x"_s, true, false,
                          sheet(false, u"D"_s, u"Newton"_s, u"Amazing grace/how sweet"_s), u"E"_s}),
             arrangement({2, u"x"_s, false, false, sheet(true, u"A"_s, u"Other"_s)})}});
  const SongCatalogEntity s = songRow(u"x"_s);
  EXPECT_TRUE(s.hasChords);
  EXPECT_EQ(s.author, u"Newton"_s);
  EXPECT_EQ(s.sheetKey, u"D"_s);
  EXPECT_EQ(s.preferredKey, u"E"_s);
  EXPECT_EQ(s.titleLower, u"amazing grace"_s);
  EXPECT_GT(s.summarizedAtMs, 0);

  // A later page with the song row only keeps the arrangements and re-derives the same summary.
  apply({.songs = {song(u"x"_s, u"Amazing Grace (2)"_s)}});
  EXPECT_EQ(songRow(u"x"_s).titleLower, u"amazing grace (2)"_s);
  EXPECT_TRUE(songRow(u"x"_s).hasChords);
}

TEST_F(SongsDaoTest, RemovingArrangementsAndSongsUpdatesSummariesAndLyrics) {
  apply({.songs = {song(u"a"_s, u"A"_s), song(u"b"_s, u"B"_s)},
         .arrangements = {arrangement({1, u"a"_s, true, false, sheet(true, u"C"_s, u"Ann"_s)}),
                          arrangement({2, u"b"_s, true, false, sheet(true)})}});
  QList<QList<SongCatalogEntity>> seen;
  foundation::Subscription sub =
      dao_->watchSongSummaries().listen([&](const auto& rows) { seen.append(rows); });
  ASSERT_TRUE(spinUntil([&] { return seen.size() == 1; }, std::chrono::seconds(10)));
  EXPECT_EQ(seen.last().size(), 2);

  apply({.removedArrangementIds = {1}});  // the page names only the arrangement, not its song
  const SongCatalogEntity a = songRow(u"a"_s);
  EXPECT_FALSE(a.hasChords);
  EXPECT_EQ(a.author, u""_s);
  EXPECT_EQ(a.sheetKey, std::nullopt);
  EXPECT_EQ(a.preferredArrangementId, std::nullopt);
  EXPECT_EQ(a.preferredKey, std::nullopt);
  EXPECT_FALSE(hasLyrics(u"a"_s));
  ASSERT_TRUE(spinUntil([&] { return seen.size() == 2; }, std::chrono::seconds(10)));
  ASSERT_EQ(seen.last().size(), 1);
  EXPECT_EQ(seen.last().first().slug, u"b"_s);

  QList<qint64> manyIds = {2};
  for (qint64 id = 10000; id < 50000; ++id) manyIds.append(id);  // more than SQLite binds in one statement
  apply({.removedArrangementIds = manyIds});
  EXPECT_EQ(songRow(u"b"_s).preferredArrangementId, std::nullopt);

  apply({.removedSongSlugs = {u"b"_s}});
  EXPECT_FALSE(await(dao_->getSong(u"b"_s)).has_value());
  EXPECT_FALSE(hasLyrics(u"b"_s));
  EXPECT_EQ(countWhere(u"SELECT count(*) FROM song_arrangements"_s), 0);
}

TEST_F(SongsDaoTest, FailedPageLeavesTheStoreAsItWas) {
  apply({.songs = {song(u"a"_s, u"A"_s)}, .arrangements = {arrangement({1, u"a"_s})}});
  *failAtCall_ = *calls_ + 1;  // the summary of the next page fails: its writes must go with it
  EXPECT_THROW(apply({.songs = {song(u"b"_s, u"B"_s)},
                      .arrangements = {arrangement({2, u"b"_s})},
                      .removedSongSlugs = {u"a"_s}}),
               std::exception);
  EXPECT_TRUE(await(dao_->getSong(u"a"_s)).has_value());
  EXPECT_FALSE(await(dao_->getSong(u"b"_s)).has_value());
}

TEST_F(SongsDaoTest, BackfillSummarisesInCommittedSlicesOf200) {
  seedUnsummarised(450);
  *failAtCall_ = 401;  // the third slice fails: the first two stay done
  EXPECT_THROW(await(dao_->backfillSummaries()), std::exception);
  EXPECT_EQ(countWhere(u"SELECT count(*) FROM songs WHERE summarized_at_ms > 0"_s), 400);

  *failAtCall_ = 0;
  EXPECT_EQ(await(dao_->backfillSummaries()), 50);
  EXPECT_EQ(await(dao_->backfillSummaries()), 0);

  // Songs that lost their lyrics row are summarised again by the lyrics backfill only.
  auto dropLyrics = [](SqlConnection& c) {
    c.execute(u"DELETE FROM song_lyrics WHERE song_slug >= 's0200'"_s);
  };
  await(db_->run(dropLyrics));
  EXPECT_EQ(await(dao_->backfillSummaries()), 0);
  EXPECT_EQ(await(dao_->backfillLyricsIndex()), 250);
  EXPECT_EQ(countWhere(u"SELECT count(*) FROM song_lyrics"_s), 450);
  EXPECT_EQ(await(dao_->backfillLyricsIndex()), 0);
}

TEST_F(SongsDaoTest, BackfillStopsAfter1000PassesWhenRowsNeverLeaveTheSet) {
  dao_ = makeDao(std::make_shared<EpochClock>());  // "now" is 0: a summary never marks the song done
  seedUnsummarised(1);
  EXPECT_EQ(await(dao_->backfillSummaries()), 1000);
  EXPECT_EQ(*calls_, 1000);
}

TEST_F(SongsDaoTest, LyricsSearchKeepsAllowedSongsInTitleOrderUpTo50) {
  SongsSyncPage page;
  QSet<QString> allowed;
  for (int i = 0; i < 60; ++i) {
    const QString slug = u"g%1"_s.arg(i, 2, 10, QLatin1Char('0'));
    page.songs.append(song(slug, u"Title %1"_s.arg(59 - i, 2, 10, QLatin1Char('0')), u"Orig "_s + slug));
    page.arrangements.append(
        arrangement({100 + i, slug, false, false, sheet(false, {}, {}, u"Amazing grace/елка"_s)}));
    if (i % 10 != 0) allowed.insert(slug);  // 54 allowed
  }
  page.songs.append(song(u"other"_s, u"Other"_s));
  page.arrangements.append(
      arrangement({999, u"other"_s, false, false, sheet(false, {}, {}, u"nothing here"_s)}));
  allowed.insert(u"other"_s);
  apply(page);

  const auto hits = await(dao_->searchLyrics(u"  GRACE "_s, allowed));
  ASSERT_EQ(hits.size(), 50);
  EXPECT_EQ(hits.first().slug, u"g59"_s);  // "Title 00"
  EXPECT_EQ(hits.first().originalTitle, u"Orig g59"_s);
  EXPECT_EQ(hits.first().firstLine, u"Amazing grace"_s);
  for (const auto& hit : hits) EXPECT_TRUE(allowed.contains(hit.slug)) << hit.slug.toStdString();

  // Sheets fold "ё" in their lyrics text; a query typed with "ё" folds alike.
  EXPECT_EQ(await(dao_->searchLyrics(u"Ёлка"_s, {u"g01"_s})).size(), 1);
  EXPECT_TRUE(await(dao_->searchLyrics(u"grace"_s, {})).isEmpty());
  EXPECT_TRUE(await(dao_->searchLyrics(u"  "_s, allowed)).isEmpty());
}

TEST_F(SongsDaoTest, TitleSearchMatchesEitherTitleOrderedAsStoredUpTo20) {
  SongsSyncPage page;
  for (int i = 0; i < 25; ++i)
    page.songs.append(song(u"h%1"_s.arg(i), u"Hymn %1"_s.arg(i, 2, 10, QLatin1Char('0'))));
  page.songs.append(song(u"o"_s, u"Благодать"_s, u"Amazing HYMN"_s));
  apply(page);

  const auto rows = await(dao_->searchSongs(u"hymn"_s));
  ASSERT_EQ(rows.size(), 20);
  EXPECT_EQ(rows.first().title, u"Hymn 00"_s);
  EXPECT_EQ(await(dao_->searchSongs(u"amazing"_s)).value(0).slug, u"o"_s);
  EXPECT_EQ(await(dao_->searchSongs(u"БЛАГО"_s)).value(0).slug, u"o"_s);
  EXPECT_TRUE(await(dao_->searchSongs(u" "_s)).isEmpty());
}

TEST_F(SongsDaoTest, AudioTracksAreReplacedPerSongAndListedByPosition) {
  auto track = [](qint64 id, const QString& slug, qint64 position) {
    return AppSongAudioCompanion::insert(slug, u"Track %1"_s.arg(id), {.id = id, .position = position});
  };
  await(dao_->replaceSongAudio(u"a"_s, {track(3, u"a"_s, 1), track(2, u"a"_s, 1), track(1, u"a"_s, 0)},
                               dao_->ticket()));
  await(dao_->replaceSongAudio(u"b"_s, {track(9, u"b"_s, 0)}, dao_->ticket()));
  QList<qint64> ids;
  for (const auto& row : await(dao_->getSongAudio(u"a"_s))) ids.append(row.id);
  EXPECT_EQ(ids, (QList<qint64>{1, 2, 3}));

  await(dao_->replaceSongAudio(u"a"_s, {}, dao_->ticket()));
  EXPECT_TRUE(await(dao_->getSongAudio(u"a"_s)).isEmpty());
  EXPECT_EQ(await(dao_->getSongAudio(u"b"_s)).size(), 1);
}

TEST_F(SongsDaoTest, ClearAllEmptiesEveryTable) {
  apply({.songs = {song(u"a"_s, u"A"_s)}, .arrangements = {arrangement({1, u"a"_s})}});
  await(dao_->replaceSongAudio(u"a"_s, {AppSongAudioCompanion::insert(u"a"_s, u"T"_s, {.id = 1})},
                               dao_->ticket()));
  await(dao_->clearAll());
  for (const QString& table : {u"songs"_s, u"song_arrangements"_s, u"song_lyrics"_s, u"song_audio"_s}) {
    EXPECT_EQ(countWhere(u"SELECT count(*) FROM "_s + table), 0) << table.toStdString();
  }
}

TEST_F(SongsDaoTest, ProvidersBuildOnTheLiveDatabaseWithTheInjectedSummarizer) {
  foundation::ProviderContainer bare({appDatabaseProvider.overrideWithValue(db_)});
  EXPECT_THROW(bare.read(songsDaoProvider), foundation::ProviderNotImplementedError);
  EXPECT_NE(bare.read(songSetsDaoProvider), nullptr);

  foundation::ProviderContainer container(
      {appDatabaseProvider.overrideWithValue(db_), songBodySummarizerProvider.overrideWithValue(&readSheet)});
  await(container.read(songsDaoProvider)
            ->applyPages({{.songs = {song(u"a"_s, u"A"_s)},
                           .arrangements = {arrangement({1, u"a"_s, false, false, sheet(true)})}}},
                         db_->writeGate().ticket()));
  EXPECT_TRUE(songRow(u"a"_s).hasChords);
}

}  // namespace
}  // namespace halvoren
