// The song catalogue models: the song list page with its pagination and the block of songs beyond the
// filters, the synchronisation page whose `fullResync` reads null as false, the catalogue settings, and the
// texts (modes, match places, marked snippets) that are kept exactly as the server sends them.
#include "halvoren_api/model/song_catalogue_models.h"
#include "foundation/json/json.h"
#include "halvoren_api/src/deserialize/deserialize.h"
#include "halvoren_api/src/model/model_decode_error.h"
#include "halvoren_api/src/model/model_testing.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren::api {
namespace {

using foundation::Json;

using testing::ModelCodecs;
using testing::roundTrip;

// A summary with its required keys, as read and as written back.
constexpr const char* kSummary =
    R"({"slug":"amazing-grace","title":"Amazing Grace","language":"en","themes":[],"origin":"PLATFORM",)"
    R"("isFavorite":false,"updatedAt":"2025-02-01T08:00:00Z"})";
constexpr const char* kSummaryWritten =
    R"({"slug":"amazing-grace","title":"Amazing Grace","language":"en","themes":[],"origin":"PLATFORM",)"
    R"("isFavorite":false,"updatedAt":"2025-02-01T08:00:00.000Z"})";

constexpr const char* kEmptyDelta =
    R"({"songs":[],"arrangements":[],"favorites":[],"deletedSongSlugs":[],"deletedArrangementIds":[]})";

TEST(SongCatalogueModelsTest, ListSyncAndSettingsReadTheirOwnWay) {
  const ModelCodecs codecs = {
      {"SongSummary", roundTrip<SongSummary>()},
      {"SongSyncDelta", roundTrip<SongSyncDelta>()},
      {"SongSyncPagination", roundTrip<SongSyncPagination>()},
      {"SongCatalogSettingsResponse", roundTrip<SongCatalogSettingsResponse>()},
      {"UpdateSongCatalogSettingsRequest", roundTrip<UpdateSongCatalogSettingsRequest>()},
      {"SongThemeResponse", roundTrip<SongThemeResponse>()},
      {"ListSongsApiResponse", roundTrip<ListSongsApiResponse>()},
      {"SyncSongsApiResponse", roundTrip<SyncSongsApiResponse>()},
      {"GetSongCatalogSettingsApiResponse", roundTrip<GetSongCatalogSettingsApiResponse>()},
      {"ListSongThemesApiResponse", roundTrip<ListSongThemesApiResponse>()},
  };
  const std::string summary = kSummary;
  const std::string summaryFlags = std::string(kSummary).insert(
      summary.find(R"(,"updatedAt")"), R"(,"hidden":false,"active":false,"hasChords":false)");
  const std::string summaryFlagsWritten = std::string(kSummaryWritten)
                                              .insert(std::string(kSummaryWritten).find(R"(,"updatedAt")"),
                                                      R"(,"hidden":false,"active":false,"hasChords":false)");
  const std::string page = std::string(R"({"success":true,"data":[)") + kSummary + R"(],"error":null,)" +
                           R"("meta":{"requestId":"r1"})";
  const std::string pageWritten =
      std::string(R"({"success":true,"data":[)") + kSummaryWritten +
      R"(],"error":{},"meta":{"requestId":"r1"},"pagination":{"hasMore":false,"total":1})";
  const std::string pageWithBeyond =
      pageWritten + R"(,"beyond":{"total":1,"items":[)" + kSummaryWritten + "]}}";
  const std::string pagePlain = pageWritten + "}";
  const std::string sync =
      std::string(R"({"success":true,"data":)") + kEmptyDelta +
      R"(,"error":{},"meta":{"requestId":"r1"},"pagination":{"hasMore":false,"fullResync":false}})";
  testing::expectModelCases(
      codecs,
      {
          {"SongSummary", summary, kSummaryWritten},
          // Absent flags are not written; false ones are.
          {"SongSummary", summaryFlags, summaryFlagsWritten.c_str()},
          {"SongSummary", R"({"title":"T","language":"en","themes":[],"origin":"O","isFavorite":true})",
           nullptr, "SongSummary", "slug", "Required keys are missing: slug, updatedAt."},
          // Match places and snippets are kept as sent, the match marks U+0002 and U+0003 included.
          {"SongSummary",
           R"({"slug":"s","title":"T","language":"en","themes":["x"],"origin":"O","isFavorite":true,)"
           R"("matchedIn":"SOMEWHERE","snippet":"a \u0002grace\u0003 b","updatedAt":"2025-02-01T08:00:00Z"})",
           R"({"slug":"s","title":"T","language":"en","themes":["x"],"origin":"O","isFavorite":true,)"
           R"("matchedIn":"SOMEWHERE","snippet":"a \u0002grace\u0003 b","updatedAt":"2025-02-01T08:00:00.000Z"})"},
          // No beyond block, or null: none written. One read before `pagination` is written after it.
          {"ListSongsApiResponse", page + R"(,"pagination":{"hasMore":false,"total":1,"cursor":null}})",
           pagePlain.c_str()},
          {"ListSongsApiResponse", page + R"(,"beyond":null,"pagination":{"hasMore":false,"total":1.0}})",
           pagePlain.c_str()},
          {"ListSongsApiResponse",
           page + R"(,"beyond":{"total":1,"items":[)" + kSummary +
               R"(]},"pagination":{"hasMore":false,"total":1}})",
           pageWithBeyond.c_str()},
          {"ListSongsApiResponse", page + "}", nullptr, "ListSongsApiResponse", "pagination",
           "Required keys are missing: pagination."},
          {"ListSongsApiResponse", page + R"(,"pagination":{"hasMore":true}})", nullptr, "SongListPagination",
           "total", "Required keys are missing: total."},
          {"ListSongsApiResponse",
           page + R"(,"pagination":{"hasMore":false,"total":1},"beyond":{"total":1,"items":[{"slug":"x"}]}})",
           nullptr, "SongSummary", "title"},
          // fullResync: the key must be there; null reads, and is written, as false.
          {"SongSyncPagination", R"({"hasMore":true,"fullResync":null})",
           R"({"hasMore":true,"fullResync":false})"},
          {"SongSyncPagination", R"({"hasMore":false})", nullptr, "SongSyncPagination", "fullResync",
           "Required keys are missing: fullResync."},
          {"SongSyncPagination", R"({"syncToken":"t2","hasMore":false,"fullResync":true,"cursor":"c"})",
           R"({"cursor":"c","hasMore":false,"syncToken":"t2","fullResync":true})"},
          {"SongSyncPagination", R"({"hasMore":null,"fullResync":true})", nullptr, "SongSyncPagination",
           "hasMore", "Expected a boolean, but got null."},
          {"SongSyncDelta", std::string(kEmptyDelta).insert(1, R"("catalogMode":null,)"), kEmptyDelta},
          {"SongSyncDelta",
           R"({"songs":[],"arrangements":[],"favorites":[],"deletedSongSlugs":[],"deletedArrangementIds":[12.7]})",
           R"({"songs":[],"arrangements":[],"favorites":[],"deletedSongSlugs":[],"deletedArrangementIds":[12]})"},
          {"SongSyncDelta",
           R"({"songs":[],"arrangements":[],"favorites":[],"deletedSongSlugs":["a",5],)"
           R"("deletedArrangementIds":[]})",
           nullptr, "SongSyncDelta", "deletedSongSlugs"},
          {"SongSyncDelta",
           R"({"songs":[],"arrangements":[{"id":1}],"favorites":[],"deletedSongSlugs":[],)"
           R"("deletedArrangementIds":[]})",
           nullptr, "SongArrangementResponse", "songSlug"},
          {"SongSyncDelta",
           R"({"songs":[],"arrangements":[],"favorites":[{"songSlug":"a","favorited":true}],)"
           R"("deletedSongSlugs":[],"deletedArrangementIds":[]})",
           nullptr, "SongFavoriteDelta", "updatedAt", "Required keys are missing: updatedAt."},
          {"SongSyncDelta", R"({"songs":[]})", nullptr, "SongSyncDelta", "arrangements",
           "Required keys are missing: arrangements, favorites, deletedSongSlugs, deletedArrangementIds."},
          {"SyncSongsApiResponse",
           std::string(R"({"success":true,"data":)") + kEmptyDelta +
               R"(,"error":null,"meta":{"requestId":"r1"},"pagination":{"hasMore":false,"fullResync":null}})",
           sync.c_str()},
          {"SyncSongsApiResponse",
           std::string(R"({"success":true,"data":)") + kEmptyDelta +
               R"(,"error":null,"meta":{"requestId":"r1"}})",
           nullptr, "SyncSongsApiResponse", "pagination", "Required keys are missing: pagination."},
          // A mode the client does not know is kept: where it is used, it counts as ALL.
          {"SongCatalogSettingsResponse", R"({"catalogMode":"FUTURE_MODE"})",
           R"({"catalogMode":"FUTURE_MODE"})"},
          {"SongCatalogSettingsResponse", R"({"catalogMode":"ALL","availableLanguages":[]})",
           R"({"catalogMode":"ALL","availableLanguages":[]})"},
          {"SongCatalogSettingsResponse",
           R"({"catalogMode":"ACTIVE_ONLY","catalogLanguage":"ru","availableLanguages":[{"code":"ru","count":3.0},{"code":"en"}]})",
           nullptr, "SongLanguageResponse", "count", "Required keys are missing: count."},
          {"SongCatalogSettingsResponse", R"({"catalogMode":null})", nullptr, "SongCatalogSettingsResponse",
           "catalogMode", "Expected a string, but got null."},
          {"UpdateSongCatalogSettingsRequest",
           R"({"catalogLanguage":"ru","catalogMode":"ACTIVE_BY_DEFAULT"})",
           R"({"catalogMode":"ACTIVE_BY_DEFAULT","catalogLanguage":"ru"})"},
          {"SongThemeResponse", R"({"key":"advent","count":"4"})", nullptr, "SongThemeResponse", "count",
           "Expected a number, but got a string."},
          {"GetSongCatalogSettingsApiResponse",
           R"({"success":true,"data":{"catalogMode":"ALL"},"error":{"code":"X"},"meta":{"requestId":"r1"}})",
           R"({"success":true,"data":{"catalogMode":"ALL"},"error":{},"meta":{"requestId":"r1"}})"},
          {"GetSongCatalogSettingsApiResponse",
           R"({"success":true,"data":{"catalogMode":"ALL"},"meta":{"requestId":"r1"}})", nullptr,
           "GetSongCatalogSettingsApiResponse", "error", "Required keys are missing: error."},
          {"ListSongThemesApiResponse",
           R"({"success":true,"data":[],"error":null,"meta":{"requestId":"r1"}})",
           R"({"success":true,"data":[],"error":{},"meta":{"requestId":"r1"}})"},
      });
}

TEST(SongCatalogueModelsTest, LargestReplyRoundTripsByteForByte) {
  const QByteArray text =
      R"({"success":true,"data":{"songs":[{"slug":"amazing-grace","title":"Amazing Grace","originalTitle":"Grace",)"
      R"("defaultKey":"G","language":"en","themes":["grace","hymn"],"origin":"PLATFORM","isFavorite":true,)"
      R"("hidden":false,"active":true,"hasChords":true,"matchedIn":"LYRICS","snippet":"how \u0002sweet\u0003",)"
      R"("updatedAt":"2025-02-01T08:00:00.000Z"}],"arrangements":[{"id":41,"songSlug":"amazing-grace",)"
      R"("scope":"WORKSPACE","title":"Ours","key":"G","label":"3/4","body":"[G]Amazing [C]grace",)"
      R"("basedOnArrangementId":40,"isCanonical":false,"isWorkspaceDefault":true,)"
      R"("updatedAt":"2025-02-01T08:00:00.250Z"}],"favorites":[{"songSlug":"amazing-grace","favorited":false,)"
      R"("updatedAt":"2025-02-02T00:00:00.000"}],"deletedSongSlugs":["old-song","вечерний"],)"
      R"("deletedArrangementIds":[7,9007199254740993],"catalogMode":"ACTIVE_BY_DEFAULT","catalogLanguage":"ru"},)"
      R"("error":{},"meta":{"requestId":"r-42"},"pagination":{"cursor":"c2","hasMore":true,"syncToken":"t9",)"
      R"("fullResync":true}})";
  EXPECT_EQ(foundation::dumpJson(SyncSongsApiResponse::fromJson(Json::parse(text.toStdString())).toJson()),
            text);
}

TEST(SongCatalogueModelsTest, RegistryReadsPagesAndTheModelsNoOperationReturns) {
  const auto summaries =
      deserialize<QList<SongSummary>>(Json::parse(std::string("[") + kSummary + "]"), u"List<SongSummary>"_s);
  ASSERT_EQ(summaries.size(), 1);
  EXPECT_EQ(summaries[0].updatedAt, foundation::DateTime::utc(2025, 2, 1, 8));
  EXPECT_FALSE(summaries[0].active.has_value());

  const auto themes = deserialize<ListSongThemesApiResponse>(
      Json::parse(
          R"({"success":true,"data":[{"key":"advent","count":4}],"error":null,"meta":{"requestId":"r1"}})"),
      u"ListSongThemesApiResponse"_s);
  ASSERT_EQ(themes.data.size(), 1);
  EXPECT_EQ(themes.data[0].count, 4);
  for (const char* name : {"SongBeyondBlock", "SongFavoriteDelta", "SongLanguageResponse",
                           "UpdateSongCatalogSettingsRequest", "UpdateSongCatalogSettingsApiResponse"}) {
    SCOPED_TRACE(name);
    try {
      deserialize(Json::object(), QString::fromUtf8(name));
      ADD_FAILURE() << "read without failure";
    } catch (const ModelDecodeError& e) {
      EXPECT_EQ(e.className(), QString::fromUtf8(name));
    }
  }
}

}  // namespace
}  // namespace halvoren::api
