// ctest-label: realtime (the local database answers from its own thread)
// The songs services over the local database and a scripted server: the device search of a downloaded and
// of a built-in list, the opening of a listed song (downloaded copy first, its recordings refreshed; else the
// server, its recordings cached), one download at a time, and the two forms of the remembered forks.
#include "app/features/songs/application/song_opener.h"
#include "app/features/songs/application/songs_download_controller.h"
#include "app/features/songs/application/songs_local_search_controller.h"
#include "app/features/songs/application/songs_search_inputs.h"
#include "app/features/songs/data/pending_song_fork_store.h"
#include "app/features/songs/data/song_audio_repository.h"
#include "app/features/songs/data/song_catalog_provider.h"
#include "app/features/songs/data/song_library.h"
#include "app/features/songs/data/song_prefs_store.h"
#include "app/features/songs/data/songs_offline_repository.h"
#include "app/features/songs/domain/sheet/song_body_summarizer.h"

#include "app/core/session/session_test_support.h"
#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/core/storage/db/daos/kv/kv_providers.h"
#include "app/core/storage/db/daos/songs/songs_dao.h"

#include "foundation/async/spawn.h"
#include "halvoren_api/api/songs_api.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

Json songSummary(const QString& slug, const QString& title) {
  return {{"slug", slug.toStdString()},
          {"title", title.toStdString()},
          {"language", "ru"},
          {"themes", Json::array()},
          {"origin", "CATALOG"},
          {"isFavorite", false},
          {"updatedAt", "2026-01-01T10:00:00Z"}};
}

Json arrangementJson(qint64 id, const QString& slug, const QString& body) {
  return {{"id", id},
          {"songSlug", slug.toStdString()},
          {"scope", "CATALOG"},
          {"body", body.toStdString()},
          {"isCanonical", true},
          {"isWorkspaceDefault", false},
          {"updatedAt", "2026-01-01T10:00:00Z"}};
}

FakeReply envelope(Json data, Json extra = Json::object()) {
  Json body = {{"success", true}, {"data", data}, {"error", nullptr}, {"meta", {{"requestId", "rq"}}}};
  for (auto it = extra.begin(); it != extra.end(); ++it) body[it.key()] = it.value();
  return FakeReply::json(200, body);
}

// The built-in lyrics the test gives the device search.
QHash<qint64, SongLyricsSearchIndex> bundled;
QCoro::Task<QHash<qint64, SongLyricsSearchIndex>> bundledIndex(foundation::Ref) { co_return bundled; }

class SongsServicesTest : public testing::SessionFixture {
 protected:
  void SetUp() override {
    bundled.clear();
    std::shared_ptr<foundation::Clock> clockPtr(&clock, [](foundation::Clock*) {});
    kv = std::make_shared<KvDao>(db, clockPtr);
    offline = std::make_shared<SongsOfflineRepository>(
        std::make_shared<api::SongsApi>(client),
        std::make_shared<SongsDao>(*db, clockPtr, &summarizeSongBody), kv, clockPtr, SessionSource{});
    container = makeContainer({
        songsOfflineRepositoryProvider.overrideWithValue(offline),
        songsSearchListDataProvider.overrideWith([this](foundation::Ref&) { return listData; }),
        songsBundledLyricsIndexProvider.overrideWith(&bundledIndex),
    });
    sessionController()->setState(AuthState::authenticated(u"1"_s));
    transport->setResponder([this](const foundation::TransportRequest& r) { return answer(r); });
  }

  FakeReply answer(const foundation::TransportRequest& r) {
    const QString path = r.url.path();
    requests.append(QString::fromLatin1(r.method) + u' ' + path);
    if (path == u"/api/v1/songs/sync"_s) {
      Json songs = Json::array({songSummary(u"slava"_s, u"Хвала"_s), songSummary(u"first"_s, u"Ёжик"_s)});
      Json arrangements =
          Json::array({arrangementJson(11, u"slava"_s, u"Ёжик в тумане\n[Am]Слава Тебе, Господи"_s),
                       arrangementJson(12, u"first"_s, u"Ёжик идёт домой\nи поёт"_s)});
      return envelope({{"songs", songs},
                       {"arrangements", arrangements},
                       {"favorites", Json::array()},
                       {"deletedSongSlugs", Json::array()},
                       {"deletedArrangementIds", Json::array()}},
                      {{"pagination", {{"hasMore", false}, {"fullResync", false}, {"syncToken", "t"}}}});
    }
    if (path.startsWith(u"/api/v1/songs/"_s)) {
      if (failFetch) return errorReply(500, "SERVER");
      const QString slug = path.mid(14);
      Json detail = songSummary(slug, u"From the server"_s);
      detail["status"] = "PUBLISHED";
      detail["publicVisible"] = true;
      detail["arrangements"] = Json::array({arrangementJson(30, slug, u"[G]server body"_s)});
      detail["audio"] = Json::array({{{"id", qHash(slug) % 100000 + 1},
                                      {"title", "Demo"},
                                      {"contentType", "audio/mpeg"},
                                      {"sizeBytes", 1},
                                      {"position", 1},
                                      {"createdAt", "2026-01-01T10:00:00Z"}}});
      return envelope(detail);
    }
    return errorReply(404, "NOT_FOUND");
  }

  void download() {
    run([&]() -> QCoro::Task<> { co_await offline->download(u"1"_s); });
    requests.clear();
  }
  SongsSearchState localSearchFor(const QString& query) {
    auto sub = container->listen(songsLocalSearchProvider, [](const auto&, const auto&) {});
    container->read(songsLocalSearchProvider.notifier())->setQuery(query);
    EXPECT_TRUE(foundation::testing::spinUntil(
        [&] {
          clock.advance(120ms);
          return !container->read(songsLocalSearchProvider).loading;
        },
        std::chrono::seconds(10)));
    return container->read(songsLocalSearchProvider);
  }
  QList<SongAudio> cachedAudio(const QString& slug) {
    auto audio = container->read(songAudioRepositoryProvider);
    return run([&]() -> QCoro::Task<QList<SongAudio>> { co_return co_await audio->watch(slug).first(); });
  }
  static Song summary(const QString& slug, const QString& title) {
    return Song{.slug = slug, .title = title, .language = u"ru"_s};
  }

  std::shared_ptr<KvDao> kv;
  std::shared_ptr<SongsOfflineRepository> offline;
  std::optional<SongsSearchListData> listData;
  QStringList requests;
  bool failFetch = false;
};

TEST_F(SongsServicesTest, TheDeviceSearchFindsStoredLyricsWhateverTheirCase) {
  download();
  listData = SongsSearchListData{.source = SongsSourceKind::offline,
                                 .songs = {summary(u"slava"_s, u"Хвала"_s), summary(u"first"_s, u"Ёжик"_s)}};
  const SongsSearchState lyrics = localSearchFor(u"ГОСПОДИ"_s);
  ASSERT_EQ(lyrics.hits.size(), 1);
  EXPECT_EQ(lyrics.hits.at(0).song.slug, u"slava"_s);
  EXPECT_EQ(lyrics.hits.at(0).matchedIn, u"LYRICS"_s);
  EXPECT_TRUE(lyrics.hits.at(0).snippet.value_or(QString()).contains(u"\u0002Господи\u0003"_s))
      << lyrics.hits.at(0).snippet.value_or(QString()).toStdString();

  const SongsSearchState firstLine = localSearchFor(u"ежик идет"_s);
  ASSERT_EQ(firstLine.hits.size(), 1);
  EXPECT_EQ(firstLine.hits.at(0).song.slug, u"first"_s);
  EXPECT_EQ(firstLine.hits.at(0).matchedIn, u"TITLE"_s) << "a match in the first line counts as the title";
  EXPECT_FALSE(firstLine.hits.at(0).snippet);
  EXPECT_TRUE(requests.isEmpty()) << "the device search asks no server";
}

TEST_F(SongsServicesTest, TheBuiltInSearchFoldsYoAndStopsAtFifty) {
  QList<Song> songs;
  for (qint64 id = 1; id <= 60; ++id) {
    songs.append(Song{.id = id, .title = u"Hymn %1"_s.arg(id)});
    bundled.insert(id,
                   SongLyricsSearchIndex{.firstLine = u"Свет"_s, .text = u"Свет и еж в лесу %1"_s.arg(id)});
  }
  listData = SongsSearchListData{.source = SongsSourceKind::bundled, .songs = songs};
  const SongsSearchState state = localSearchFor(u"ЁЖ"_s);
  ASSERT_EQ(state.hits.size(), 50);
  EXPECT_EQ(state.hits.first().song.id, 1);
  EXPECT_EQ(state.hits.last().song.id, 50) << "the first fifty in list order";
  EXPECT_EQ(state.hits.first().matchedIn, u"LYRICS"_s);
  EXPECT_TRUE(state.hits.first().snippet.value_or(QString()).contains(u"\u0002еж\u0003"_s));
}

TEST_F(SongsServicesTest, ADownloadedSongOpensFromTheDeviceAndItsRecordingsAreRefreshed) {
  download();
  auto sub = container->listen(songsDownloadedProvider, [](const auto&, const auto&) {});
  ASSERT_TRUE(foundation::testing::spinUntil(
      [&] { return container->read(songsDownloadedProvider).value().value_or(false); },
      std::chrono::seconds(10)));
  auto resolver = container->read(songBodyResolverProvider);
  const Song local =
      run([&]() -> QCoro::Task<Song> { co_return co_await resolver->resolve(summary(u"slava"_s, u""_s)); });
  EXPECT_TRUE(local.body.contains(u"[Am]Слава"_s));
  ASSERT_TRUE(foundation::testing::spinUntil([&] { return cachedAudio(u"slava"_s).size() == 1; },
                                             std::chrono::seconds(10)))
      << "one background fetch refreshes the recordings";
  EXPECT_EQ(requests, QStringList{u"GET /api/v1/songs/slava"_s});

  const Song missing =
      run([&]() -> QCoro::Task<Song> { co_return co_await resolver->resolve(summary(u"absent"_s, u""_s)); });
  EXPECT_EQ(missing.body, u"[G]server body"_s) << "not stored: from the server";
}

TEST_F(SongsServicesTest, ASongNotDownloadedComesFromTheServerWithItsRecordingsCached) {
  auto resolver = container->read(songBodyResolverProvider);
  const Song withBody{.slug = u"x"_s, .body = u"[C]here"_s};
  EXPECT_EQ(run([&]() -> QCoro::Task<Song> { co_return co_await resolver->resolve(withBody); }), withBody);
  const Song builtIn{.id = 3, .title = u"Built in"_s};
  EXPECT_EQ(run([&]() -> QCoro::Task<Song> { co_return co_await resolver->resolve(builtIn); }), builtIn);
  EXPECT_TRUE(requests.isEmpty());

  const Song fetched =
      run([&]() -> QCoro::Task<Song> { co_return co_await resolver->resolve(summary(u"remote"_s, u""_s)); });
  EXPECT_EQ(fetched.body, u"[G]server body"_s);
  EXPECT_EQ(cachedAudio(u"remote"_s).size(), 1) << "cached before resolve answered";

  failFetch = true;
  EXPECT_ANY_THROW(
      run([&]() -> QCoro::Task<Song> { co_return co_await resolver->resolve(summary(u"gone"_s, u""_s)); }));
}

TEST_F(SongsServicesTest, OneDownloadAtATimeAndNoneSignedOut) {
  auto downloads = container->read(songsDownloadControllerProvider.notifier());
  bool first = false;
  bool firstDone = false;
  foundation::spawn(
      [](std::shared_ptr<SongsDownloadController> c, bool* ok, bool* done) -> QCoro::Task<> {
        *ok = co_await c->download();
        *done = true;
      }(downloads, &first, &firstDone),
      u"[test]"_s);
  EXPECT_EQ(container->read(songsDownloadControllerProvider), SongsDownloadPhase::downloading);
  EXPECT_FALSE(run([&]() -> QCoro::Task<bool> { co_return co_await downloads->download(); }));
  ASSERT_TRUE(foundation::testing::spinUntil([&] { return firstDone; }, std::chrono::seconds(10)));
  EXPECT_TRUE(first);
  EXPECT_EQ(container->read(songsDownloadControllerProvider), SongsDownloadPhase::idle);
  EXPECT_EQ(requests.count(u"GET /api/v1/songs/sync"_s), 1);

  sessionController()->setState(AuthState::unauthenticated());
  EXPECT_FALSE(run([&]() -> QCoro::Task<bool> { co_return co_await downloads->download(); }));
  EXPECT_EQ(requests.count(u"GET /api/v1/songs/sync"_s), 1);
}

TEST_F(SongsServicesTest, RememberedForksKeepTheLastIdAndReadBadTextAsNone) {
  const std::vector<std::shared_ptr<PendingSongForkStore>> stores{
      std::make_shared<InMemoryPendingSongForkStore>(), std::make_shared<KvDaoPendingSongForkStore>(kv)};
  for (const auto& store : stores) {
    EXPECT_EQ(run([&]() -> QCoro::Task<std::optional<qint64>> { co_return co_await store->read(u"s"_s); }),
              std::nullopt);
    run([&]() -> QCoro::Task<> {
      co_await store->remember(u"s"_s, 41);
      co_await store->remember(u"s"_s, 42);
    });
    EXPECT_EQ(run([&]() -> QCoro::Task<std::optional<qint64>> { co_return co_await store->read(u"s"_s); }),
              42);
    run([&]() -> QCoro::Task<> { co_await store->forget(u"s"_s); });
    EXPECT_EQ(run([&]() -> QCoro::Task<std::optional<qint64>> { co_return co_await store->read(u"s"_s); }),
              std::nullopt);
  }
  run([&]() -> QCoro::Task<> { co_await stores[1]->remember(u"t"_s, 42); });
  EXPECT_EQ(run([&]() -> QCoro::Task<std::optional<QString>> {
              co_return co_await kv->getString(u"songs:pendingFork:t"_s);
            }),
            u"42"_s);
  run([&]() -> QCoro::Task<> { co_await kv->setString(u"songs:pendingFork:t"_s, u"4x2"_s); });
  EXPECT_EQ(run([&]() -> QCoro::Task<std::optional<qint64>> { co_return co_await stores[1]->read(u"t"_s); }),
            std::nullopt);
}

TEST_F(SongsServicesTest, ViewSettingsAreStoredInOneBatchAndReadBackByTheNextStore) {
  auto first = std::make_shared<KvDaoSongPrefsStore>(kv);
  EXPECT_EQ(first->current(), std::nullopt) << "nothing held before the first read or write";
  const SongPrefs bigger = SongPrefs().withLyricFontScale(1.15).withChordColor(SongTextColor::red);
  run([&]() -> QCoro::Task<> { co_await first->write(bigger); });
  EXPECT_EQ(first->current(), bigger);
  auto text = [&](const QString& key) {
    return run([&]() -> QCoro::Task<std::optional<QString>> { co_return co_await kv->getString(key); });
  };
  EXPECT_EQ(text(kSongPrefsLyricFontScaleKey), u"1.15"_s);
  EXPECT_EQ(text(kSongPrefsChordColorKey), u"red"_s);
  EXPECT_EQ(text(kSongPrefsShowChordsKey), std::nullopt);

  auto second = std::make_shared<KvDaoSongPrefsStore>(kv);
  EXPECT_EQ(run([&]() -> QCoro::Task<SongPrefs> { co_return co_await second->read(); }), bigger);
  run([&]() -> QCoro::Task<> { co_await second->write(SongPrefs::defaults()); });
  EXPECT_EQ(text(kSongPrefsLyricFontScaleKey), std::nullopt) << "the defaults delete their keys";
  EXPECT_EQ(text(kSongPrefsChordColorKey), std::nullopt);
}

}  // namespace
}  // namespace halvoren
