// ctest-label: realtime (the local database answers from its own thread)
// The downloaded song catalogue against a scripted sync feed: how pages are batched, where a walk stops,
// what it stores, what a workspace change wipes, that a download for one workspace finished after a switch
// to another writes nothing for the new one, and the lyrics search over the stored copy.
#include "app/features/songs/data/songs_offline_repository.h"

#include "app/features/songs/data/song_catalog_provider.h"
#include "app/features/songs/domain/sheet/song_body_summarizer.h"

#include "app/core/session/session_test_support.h"
#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/core/storage/db/daos/kv/kv_providers.h"
#include "app/core/storage/db/daos/songs/songs_dao.h"

#include "foundation/async/spawn.h"
#include "foundation/sql/sql_connection.h"
#include "halvoren_api/api/songs_api.h"

#include <gtest/gtest.h>

#include <QtCore/QUrlQuery>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using namespace Qt::StringLiterals;

Json songJson(const QString& slug, const QString& title, const char* language = "en") {
  return {{"slug", slug.toStdString()},
          {"title", title.toStdString()},
          {"language", language},
          {"themes", Json::array({"Praise"})},
          {"origin", "WORKSPACE"},
          {"isFavorite", false},
          {"active", true},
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

struct FeedPage {
  QList<std::pair<QString, QString>> songs;  // slug, body
  bool hasMore = false;
  std::optional<QString> cursor;
  std::optional<QString> syncToken;
  std::optional<QString> mode;
  std::optional<QString> language;
  bool fullResync = false;
};

FakeReply feedReply(const FeedPage& page) {
  Json songs = Json::array();
  Json arrangements = Json::array();
  for (const auto& [slug, body] : page.songs) {
    songs.push_back(songJson(slug, u"Title "_s + slug));
    arrangements.push_back(arrangementJson(qHash(slug) % 1000000 + 1, slug, body));
  }
  Json data = {{"songs", songs},
               {"arrangements", arrangements},
               {"favorites", Json::array()},
               {"deletedSongSlugs", Json::array()},
               {"deletedArrangementIds", Json::array()}};
  if (page.mode) data["catalogMode"] = page.mode->toStdString();
  if (page.language) data["catalogLanguage"] = page.language->toStdString();
  Json pagination = {{"hasMore", page.hasMore}, {"fullResync", page.fullResync}};
  if (page.cursor) pagination["cursor"] = page.cursor->toStdString();
  if (page.syncToken) pagination["syncToken"] = page.syncToken->toStdString();
  return FakeReply::json(200, {{"success", true},
                               {"data", data},
                               {"error", nullptr},
                               {"meta", {{"requestId", "rq"}}},
                               {"pagination", pagination}});
}

// Seven pages of two songs; the mode comes with page 2, the language only with page 3, the token with the last.
QList<FeedPage> sevenPages() {
  QList<FeedPage> pages;
  for (int p = 1; p <= 7; ++p) {
    FeedPage page;
    page.songs = {{u"p%1-a"_s.arg(p), u"[G]Line %1 a"_s.arg(p)}, {u"p%1-b"_s.arg(p), u"Line %1 b"_s.arg(p)}};
    page.hasMore = p < 7;
    if (p < 7) page.cursor = u"c%1"_s.arg(p);
    if (p == 7) page.syncToken = u"tok-7"_s;
    if (p == 2) page.mode = u"ACTIVE_BY_DEFAULT"_s;
    if (p == 3) page.language = u"ru"_s;
    pages.append(page);
  }
  return pages;
}

const QStringList kSongKeys{u"songs:downloaded"_s, u"songs:syncToken"_s, u"songs:workspaceId"_s,
                            u"songs:catalogMode"_s, u"songs:catalogLanguage"_s};

class SongsOfflineRepositoryTest : public testing::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    sessionController()->setState(AuthState::authenticated(u"1"_s));
    kv = container->read(kvDaoProvider);
    std::shared_ptr<foundation::Clock> clockPtr(&clock, [](foundation::Clock*) {});
    auto songs = std::make_shared<SongsDao>(*db, clockPtr, &summarizeSongBody);
    repository = std::make_shared<SongsOfflineRepository>(std::make_shared<api::SongsApi>(client), songs, kv,
                                                          clockPtr, [this] { return session(); });
    transport->setResponder([this](const foundation::TransportRequest& r) { return answer(r); });
  }

  FakeReply answer(const foundation::TransportRequest& r) {
    if (r.url.path() != u"/api/v1/songs/sync"_s) return errorReply(404, "NOT_FOUND");
    const QUrlQuery query(r.url);
    tokensSent.append(query.hasQueryItem(u"syncToken"_s) ? std::optional(query.queryItemValue(u"syncToken"_s))
                                                         : std::nullopt);
    songsAtRequest.append(storedSongCount());
    const int index = static_cast<int>(tokensSent.size()) - 1;
    if (onRequest) onRequest(index);
    if (endless) {
      FeedPage page;
      page.songs = {{u"e%1"_s.arg(index), u"x"_s}};
      page.hasMore = true;
      page.cursor = u"e%1"_s.arg(index);
      return feedReply(page);
    }
    return feedReply(feed.at(std::min(index, static_cast<int>(feed.size()) - 1)));
  }

  // Through a connection of its own, so it sees what the walk committed so far.
  int storedSongCount() {
    foundation::SqlConnection raw;
    raw.open(dir.path() + u"/support/halvoren.sqlite"_s);
    const auto rows = raw.select(u"SELECT COUNT(*) FROM songs"_s);
    return static_cast<int>(rows.at(0).at(0).toInt64());
  }
  std::optional<QString> stored(const QString& key) {
    return run([&]() -> QCoro::Task<std::optional<QString>> { co_return co_await kv->getString(key); });
  }
  void store(const QString& key, const QString& value) {
    run([&]() -> QCoro::Task<> { co_await kv->setString(key, value); });
  }
  std::exception_ptr failureOf(const std::function<QCoro::Task<>()>& op) {
    try {
      run([&]() -> QCoro::Task<> { co_await op(); });
    } catch (...) {
      return std::current_exception();
    }
    return nullptr;
  }
  static QString messageOf(std::exception_ptr e) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& ex) {
      return QString::fromUtf8(ex.what());
    }
  }
  // A copy of workspace `owner` with one song, as a finished download leaves it.
  void seedCopy(const QString& owner) {
    feed = {FeedPage{.songs = {{u"old"_s, u"[C]Old song"_s}},
                     .syncToken = u"tok-old"_s,
                     .mode = u"ACTIVE_ONLY"_s,
                     .language = u"en"_s}};
    const QString before = session().workspaceId();
    sessionController()->setState(AuthState::authenticated(owner));
    run([&]() -> QCoro::Task<> { co_await repository->download(owner); });
    sessionController()->setState(AuthState::authenticated(before));
    tokensSent.clear();
    songsAtRequest.clear();
  }

  std::shared_ptr<KvDao> kv;
  std::shared_ptr<SongsOfflineRepository> repository;
  QList<FeedPage> feed = sevenPages();
  bool endless = false;
  std::function<void(int)> onRequest;
  QList<std::optional<QString>> tokensSent;
  QList<int> songsAtRequest;
};

TEST_F(SongsOfflineRepositoryTest, DownloadAppliesSevenPagesAsFiveThenTwoAndStoresWhatTheLastPageSays) {
  run([&]() -> QCoro::Task<> { co_await repository->download(u"1"_s); });

  const QList<std::optional<QString>> expectedTokens{std::nullopt, u"c1"_s, u"c2"_s, u"c3"_s,
                                                     u"c4"_s,      u"c5"_s, u"c6"_s};
  EXPECT_EQ(tokensSent, expectedTokens) << "each page after the first sends the previous cursor";
  // Nothing is written until five pages are in; the sixth request sees those five, the end the other two.
  EXPECT_EQ(songsAtRequest, (QList<int>{0, 0, 0, 0, 0, 10, 10}));
  EXPECT_EQ(storedSongCount(), 14);
  EXPECT_EQ(stored(u"songs:downloaded"_s), u"1"_s);
  EXPECT_EQ(stored(u"songs:syncToken"_s), u"tok-7"_s);
  EXPECT_EQ(stored(u"songs:workspaceId"_s), u"1"_s);
  EXPECT_EQ(stored(u"songs:catalogMode"_s), u"ACTIVE_BY_DEFAULT"_s) << "a later page without a mode keeps it";
  EXPECT_EQ(stored(u"songs:catalogLanguage"_s), std::nullopt) << "only the last page's language counts";
}

TEST_F(SongsOfflineRepositoryTest, AFeedThatNeverEndsFailsAfterFiveHundredRequestsAndKeepsTheToken) {
  seedCopy(u"1"_s);
  endless = true;
  const std::exception_ptr failure = failureOf([&] { return repository->refresh(u"1"_s); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(messageOf(failure), u"Songs sync exceeded 500 pages"_s);
  EXPECT_EQ(tokensSent.size(), 500);
  EXPECT_EQ(tokensSent.first(), u"tok-old"_s) << "a refresh starts from the stored token";
  EXPECT_EQ(stored(u"songs:syncToken"_s), u"tok-old"_s);
  EXPECT_EQ(stored(u"songs:downloaded"_s), u"1"_s);
}

TEST_F(SongsOfflineRepositoryTest, RefreshFollowsTheFeedOnlyForADownloadedCopy) {
  struct Case {
    const char* name;
    bool downloaded;
    FeedPage page;
    int requests;
    int songs;
    std::optional<QString> token;
  };
  const QList<Case> cases{
      {"not downloaded: only the ownership check", false, {}, 0, 0, std::nullopt},
      {"a full resync drops the old rows before writing", true,
       FeedPage{.songs = {{u"new"_s, u"[D]New"_s}}, .syncToken = u"tok-2"_s, .fullResync = true}, 1, 1,
       u"tok-2"_s},
      {"an incremental page adds to them; an empty token keeps the old one", true,
       FeedPage{.songs = {{u"new"_s, u"[D]New"_s}}, .syncToken = u""_s}, 1, 2, u"tok-old"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run([&]() -> QCoro::Task<> { co_await repository->removeDownload(); });
    if (c.downloaded) seedCopy(u"1"_s);
    tokensSent.clear();
    feed = {c.page};
    run([&]() -> QCoro::Task<> { co_await repository->refresh(u"1"_s); });
    EXPECT_EQ(tokensSent.size(), c.requests);
    EXPECT_EQ(storedSongCount(), c.songs);
    EXPECT_EQ(stored(u"songs:syncToken"_s), c.token);
  }
}

TEST_F(SongsOfflineRepositoryTest, SigningInToAnotherWorkspaceWipesTheCopyBeforeTheFlagIsShown) {
  seedCopy(u"A"_s);
  ASSERT_EQ(stored(u"songs:downloaded"_s), u"1"_s);
  // The container's own repository, as the screens get it, over the same tables.
  sessionController()->setState(AuthState::authenticated(u"B"_s));
  std::optional<bool> first;
  int songsWhenShown = -1;
  QStringList keysWhenShown;
  auto sub =
      container->listen(songsDownloadedProvider, [&](const auto&, const foundation::AsyncValue<bool>& v) {
        if (first || !v.value()) return;
        first = *v.value();
        songsWhenShown = storedSongCount();
        foundation::SqlConnection raw;
        raw.open(dir.path() + u"/support/halvoren.sqlite"_s);
        for (const auto& row : raw.select(u"SELECT key FROM app_kv WHERE key LIKE 'songs:%'"_s))
          keysWhenShown.append(row.at(0).toText());
      });
  ASSERT_TRUE(foundation::testing::spinUntil([&] { return first.has_value(); }, std::chrono::seconds(10)));
  EXPECT_EQ(first, false);
  EXPECT_EQ(songsWhenShown, 0);
  EXPECT_EQ(keysWhenShown, QStringList()) << "the five keys go with the rows";
}

TEST_F(SongsOfflineRepositoryTest, ADownloadForOneWorkspaceThatEndsAfterASwitchWritesNothingForTheNext) {
  // The switch lands while the third page is on its way; the new workspace claims the copy at once.
  bool claimed = false;
  onRequest = [&](int index) {
    if (index != 2) return;
    sessionController()->setState(AuthState::authenticated(u"2"_s));
    foundation::spawn(
        [](SongsOfflineRepository* repo, bool* done) -> QCoro::Task<> {
          co_await repo->ensureWorkspaceOwnership(u"2"_s);
          *done = true;
        }(repository.get(), &claimed),
        u"[test]"_s);
  };
  const std::exception_ptr failure = failureOf([&] { return repository->download(u"1"_s); });
  ASSERT_TRUE(foundation::testing::spinUntil([&] { return claimed; }, std::chrono::seconds(10)));
  settleDatabase();
  EXPECT_TRUE(failure) << "the download for workspace 1 does not report success";
  EXPECT_LE(tokensSent.size(), 5) << "the walk stops at the first write after the switch";
  EXPECT_EQ(stored(u"songs:downloaded"_s), std::nullopt);
  EXPECT_EQ(stored(u"songs:syncToken"_s), std::nullopt);
  EXPECT_EQ(storedSongCount(), 0);
  const std::optional<QString> owner = stored(u"songs:workspaceId"_s);
  EXPECT_TRUE(!owner || *owner == u"2"_s) << "workspace 1 never owns the tables again";
}

TEST_F(SongsOfflineRepositoryTest, LyricsSearchIgnoresCaseInCyrillicAndTreatsPatternCharactersAsText) {
  feed = {FeedPage{.songs = {{u"slava"_s, u"{title: Хвала}\n[Am]Слава Тебе, [C]Господи\nЁлка зелёная"_s},
                             {u"grace"_s, u"[G]Amazing grace, 100% sweet"_s}},
                   .syncToken = u"t"_s}};
  run([&]() -> QCoro::Task<> { co_await repository->download(u"1"_s); });
  const QSet<QString> all{u"slava"_s, u"grace"_s};
  struct Case {
    QString query;
    QStringList slugs;
  };
  const QList<Case> cases{
      {u"СЛАВА ТЕБЕ"_s, {u"slava"_s}},
      {u"слАва"_s, {u"slava"_s}},
      {u"ГОСПОДИ"_s, {u"slava"_s}},
      {u"елка"_s, {u"slava"_s}},
      {u"ЁЛКА"_s, {u"slava"_s}},
      {u"AMAZING"_s, {u"grace"_s}},
      {u"100%"_s, {u"grace"_s}},
      {u"%"_s, {u"grace"_s}},
      {u"_"_s, {}},
      {u"a%e"_s, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query.toStdString());
    const QList<SongLyricsHit> hits = run([&]() -> QCoro::Task<QList<SongLyricsHit>> {
      co_return co_await repository->searchLyrics(c.query, all);
    });
    QStringList slugs;
    for (const SongLyricsHit& h : hits) slugs.append(h.slug);
    EXPECT_EQ(slugs, c.slugs);
  }
  const std::optional<Song> song = run([&]() -> QCoro::Task<std::optional<Song>> {
    co_return co_await repository->getSongWithBody(u"slava"_s);
  });
  ASSERT_TRUE(song);
  EXPECT_TRUE(song->body.contains(u"Слава Тебе"_s));
  EXPECT_TRUE(song->hasChords);
}

}  // namespace
}  // namespace halvoren
