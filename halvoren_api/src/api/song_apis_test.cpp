// The song and song set operations against the fake transport: query keys in their fixed order with the
// values fixed in the client, the slug kept within one path segment, bodies and their absence, the security
// each declares, and replies read into their envelopes or failing with the reply kept.
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_testing.h"
#include "halvoren_api/api/song_sets_api.h"
#include "halvoren_api/api/songs_api.h"
#include "halvoren_api/src/api/api_call.h"
#include "halvoren_api/src/api/api_testing.h"
#include "halvoren_api/src/model/model_decode_error.h"

#include <functional>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren::api {
namespace {

using foundation::FakeReply;
using foundation::HttpErrorKind;
using foundation::Json;
using foundation::testing::httpFailure;
using foundation::testing::runTask;

class SongApisTest : public testing::ApiTest {
 protected:
  // Runs an operation and checks that an empty reply body completes with no envelope.
  template <typename Envelope>
  void sendExpectingNoData(QCoro::Task<ApiReply<Envelope>> task) {
    const ApiReply<Envelope> reply = runTask(clock, std::move(task));
    EXPECT_FALSE(reply.data.has_value());
    EXPECT_EQ(reply.statusCode, std::optional(200));
    EXPECT_EQ(reply.requestOptions->extra.template get<ApiCall::SecurityList>(u"secure"_s),
              ApiCall::securityList(ApiCall::Security::apiKeyAndBearer));
  }

  SongsApi songs{client};
  SongSetsApi sets{client};
};

TEST_F(SongApisTest, BuildsEachRequestAsItsOperationDeclares) {
  struct Case {
    const char* what;
    std::function<void()> send;
    const char* method;
    const char* url;                 // after https://api.example.com/api/v1
    std::optional<QByteArray> body;  // none: no body and no content type
  };
  const Case cases[] = {
      {"song list with only the flags and a size: fixed values, nothing optional",
       [&] { sendExpectingNoData(songs.listSongs(true, false, 100)); }, "GET",
       "/songs?favoritesOnly=false&includeHidden=false&activeOnly=true&hasChords=false&beyondFilters=false&"
       "size=100",
       std::nullopt},
      {"song list with every argument, in the fixed key order",
       [&] {
         sendExpectingNoData(songs.listSongs(false, true, 50, u"a b&c"_s, u"advent"_s, u"ru"_s, true,
                                             u"TITLE"_s, u"c/2=="_s));
       },
       "GET",
       "/songs?q=a+b%26c&theme=advent&language=ru&favoritesOnly=false&includeHidden=false&activeOnly=false&"
       "hasChords=true&beyondFilters=true&sort=TITLE&cursor=c%2F2%3D%3D&size=50",
       std::nullopt},
      {"song slug in its one segment", [&] { sendExpectingNoData(songs.getSong(u"evening-psalm"_s)); }, "GET",
       "/songs/evening-psalm", std::nullopt},
      {"a slash, question mark and hash stay inside the segment",
       [&] { sendExpectingNoData(songs.getSong(u"a/b?c#d"_s)); }, "GET", "/songs/a%2Fb%3Fc%23d",
       std::nullopt},
      {"first sync page: the size alone", [&] { sendExpectingNoData(songs.syncSongs()); }, "GET",
       "/songs/sync?size=100", std::nullopt},
      {"further sync page: the token first", [&] { sendExpectingNoData(songs.syncSongs(u"tok:1"_s)); }, "GET",
       "/songs/sync?syncToken=tok%3A1&size=100", std::nullopt},
      {"catalogue settings", [&] { sendExpectingNoData(songs.getSongCatalogSettings()); }, "GET",
       "/songs/catalog-settings", std::nullopt},
      {"new arrangement without the label",
       [&] {
         sendExpectingNoData(songs.createSongArrangement(
             u"evening-psalm"_s,
             CreateSongArrangementRequest{.basedOnArrangementId = 41, .key = u"D"_s, .body = u"[D]Abide"_s}));
       },
       "POST", "/songs/evening-psalm/arrangements",
       QByteArray(R"({"basedOnArrangementId":41,"key":"D","body":"[D]Abide"})")},
      {"arrangement change: slug first, then the id",
       [&] {
         sendExpectingNoData(songs.updateSongArrangement(u"evening-psalm"_s, 42,
                                                         UpdateSongArrangementRequest{.title = u"Ours"_s}));
       },
       "PATCH", "/songs/evening-psalm/arrangements/42", QByteArray(R"({"title":"Ours"})")},
      {"an empty change is an empty object",
       [&] { sendExpectingNoData(songs.updateSongArrangement(u"a b"_s, 7, UpdateSongArrangementRequest{})); },
       "PATCH", "/songs/a%20b/arrangements/7", QByteArray("{}")},
      {"default arrangement",
       [&] {
         sendExpectingNoData(
             songs.setSongDefaultArrangement(u"evening-psalm"_s, SetSongDefaultArrangementRequest{42}));
       },
       "PUT", "/songs/evening-psalm/default-arrangement", QByteArray(R"({"arrangementId":42})")},
      {"first set page", [&] { sendExpectingNoData(sets.listSongSets()); }, "GET",
       "/song-sets?scope=ALL&size=100", std::nullopt},
      {"next set page: the cursor between scope and size",
       [&] { sendExpectingNoData(sets.listSongSets(u"n 2"_s)); }, "GET",
       "/song-sets?scope=ALL&cursor=n+2&size=100", std::nullopt},
      {"one set", [&] { sendExpectingNoData(sets.getSongSet(7)); }, "GET", "/song-sets/7", std::nullopt},
      {"new set: the visibility is written even when left at PERSONAL",
       [&] {
         sendExpectingNoData(sets.createSongSet(CreateSongSetRequest{
             .title = u"Пасха"_s, .serviceDate = foundation::DateTime::utc(2025, 4, 20)}));
       },
       "POST", "/song-sets",
       QByteArray(R"({"title":"Пасха","serviceDate":"2025-04-20T00:00:00.000Z","visibility":"PERSONAL"})")},
      {"set change with the visibility alone",
       [&] {
         sendExpectingNoData(sets.updateSongSet(7, UpdateSongSetRequest{.visibility = u"WORKSPACE"_s}));
       },
       "PATCH", "/song-sets/7", QByteArray(R"({"visibility":"WORKSPACE"})")},
      {"set deleted without a body", [&] { sendExpectingNoData(sets.deleteSongSet(7)); }, "DELETE",
       "/song-sets/7", std::nullopt},
      {"songs and a break added in order",
       [&] {
         sendExpectingNoData(sets.addSongSetItems(
             7, AddSongSetItemsRequest{{AddSongSetItemRequest{.songSlug = u"a"_s},
                                        AddSongSetItemRequest{.type = u"BREAK"_s, .title = u"Sermon"_s}}}));
       },
       "POST", "/song-sets/7/items",
       QByteArray(R"({"items":[{"type":"SONG","songSlug":"a"},{"type":"BREAK","title":"Sermon"}]})")},
      {"item key: set id, then item id",
       [&] {
         sendExpectingNoData(sets.updateSongSetItem(7, 42, UpdateSongSetItemRequest{.songKey = u"C#"_s}));
       },
       "PATCH", "/song-sets/7/items/42", QByteArray(R"({"songKey":"C#"})")},
      {"an empty caption is sent",
       [&] { sendExpectingNoData(sets.updateSongSetItem(7, 42, UpdateSongSetItemRequest{.title = u""_s})); },
       "PATCH", "/song-sets/7/items/42", QByteArray(R"({"title":""})")},
      {"item deleted without a body", [&] { sendExpectingNoData(sets.deleteSongSetItem(7, 42)); }, "DELETE",
       "/song-sets/7/items/42", std::nullopt},
      {"new order",
       [&] {
         sendExpectingNoData(sets.reorderSongSetItems(7, ReorderSongSetItemsRequest{{12, 10, 11}}));
       },
       "PUT", "/song-sets/7/items/order", QByteArray(R"({"itemIds":[12,10,11]})")},
  };
  const QString root = u"https://api.example.com/api/v1"_s;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    replyEmpty();
    c.send();
    expectLastRequest(QByteArray(c.method), (root + QString::fromUtf8(c.url)).toUtf8(), c.body);
    const auto& sent = lastRequest();
    EXPECT_FALSE(sent.headers.contains(u"X-Api-Key"_s));
    EXPECT_FALSE(sent.headers.contains(u"Idempotency-Key"_s));
  }
}

TEST_F(SongApisTest, RepliesAreReadIntoTheirEnvelopes) {
  const Json song = {{"slug", "evening-psalm"},
                     {"title", "Evening Psalm"},
                     {"language", "en"},
                     {"themes", Json::array()},
                     {"origin", "PLATFORM"},
                     {"status", "PUBLISHED"},
                     {"isFavorite", false},
                     {"publicVisible", false},
                     {"arrangements", Json::array()},
                     {"updatedAt", "2025-03-01T10:00:00Z"}};
  transport->enqueue(FakeReply::json(200, envelope(song)).withHeader(u"X-Trace"_s, u"t1"_s));
  const auto read = runTask(clock, songs.getSong(u"evening-psalm"_s));
  ASSERT_TRUE(read.data);
  EXPECT_EQ(read.data->data.slug, u"evening-psalm"_s);
  EXPECT_EQ(read.headers.value(u"X-Trace"_s), std::optional(u"t1"_s));

  // A payload-less reply reads whatever `data` holds, null included.
  transport->enqueue(FakeReply::json(200, envelope(nullptr)));
  EXPECT_TRUE(
      runTask(clock, songs.setSongDefaultArrangement(u"s"_s, SetSongDefaultArrangementRequest{1})).data);

  // A list reply carries its pagination and, when asked, the songs beyond the filters.
  Json page = envelope(Json::array());
  page["pagination"] = {{"hasMore", false}, {"total", 0}};
  page["beyond"] = {{"total", 2}, {"items", Json::array()}};
  transport->enqueue(FakeReply::json(200, page));
  const auto listed = runTask(clock, songs.listSongs(false, false, 50, u"grace"_s, {}, {}, true));
  ASSERT_TRUE(listed.data);
  ASSERT_TRUE(listed.data->beyond);
  EXPECT_EQ(listed.data->beyond->total, 2);
}

TEST_F(SongApisTest, UnreadableRepliesFailAsUnknownAndKeepTheReply) {
  const Json song = {{"slug", "s"},
                     {"title", "T"},
                     {"language", "en"},
                     {"themes", Json::array()},
                     {"origin", "PLATFORM"},
                     {"status", "PUBLISHED"},
                     {"isFavorite", false},
                     {"publicVisible", false},
                     {"arrangements", Json::array()}};
  Json withoutMeta = envelope(song);
  withoutMeta["data"]["updatedAt"] = "2025-03-01T10:00:00Z";
  withoutMeta.erase("meta");
  Json page = envelope(Json::array());
  struct Case {
    const char* what;
    Json body;
    std::function<std::optional<foundation::HttpException>()> send;
    const char* className;
    const char* key;
  };
  const Case cases[] = {
      {"song reply without meta", withoutMeta, [&] { return httpFailure(clock, songs.getSong(u"s"_s)); },
       "GetSongApiResponse", "meta"},
      {"song without updatedAt", envelope(song), [&] { return httpFailure(clock, songs.getSong(u"s"_s)); },
       "SongDetailResponse", "updatedAt"},
      {"set page without pagination", page, [&] { return httpFailure(clock, sets.listSongSets()); },
       "ListSongSetsApiResponse", "pagination"},
      {"sync page whose fullResync key is missing",
       [&] {
         Json sync = envelope({{"songs", Json::array()},
                               {"arrangements", Json::array()},
                               {"favorites", Json::array()},
                               {"deletedSongSlugs", Json::array()},
                               {"deletedArrangementIds", Json::array()}});
         sync["pagination"] = {{"hasMore", false}};
         return sync;
       }(),
       [&] { return httpFailure(clock, songs.syncSongs()); }, "SongSyncPagination", "fullResync"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    transport->enqueue(FakeReply::json(200, c.body).withHeader(u"X-Trace"_s, u"t2"_s));
    const auto failure = c.send();
    EXPECT_EQ(decodeFault(failure), u"%1.%2"_s.arg(QLatin1String(c.className), QLatin1String(c.key)));
    ASSERT_TRUE(failure && failure->response());
    EXPECT_EQ(failure->response()->headers.value(u"X-Trace"_s), std::optional(u"t2"_s));
    EXPECT_EQ(*failure->response()->data.json(), c.body);
  }

  // A refusal is the client's own failure; nothing is decoded.
  transport->enqueue(FakeReply::json(404, {{"success", false}, {"error", {{"code", "SONG_SET.NOT_FOUND"}}}}));
  const auto refused = httpFailure(clock, sets.deleteSongSet(7));
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->kind(), HttpErrorKind::badResponse);
  EXPECT_EQ(refused->response()->statusCode, std::optional(404));
}

}  // namespace
}  // namespace halvoren::api
