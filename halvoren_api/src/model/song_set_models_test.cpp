// The song set models: sets with and without their items, the text defaults of an item's kind and a new
// set's visibility, service days given as a date alone, and the bodies of the set operations, whose update
// forms write only the keys they hold.
#include "foundation/json/json.h"
#include "halvoren_api/model/song_sets_models.h"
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

constexpr const char* kSongSetSummary =
    R"({"id":5,"title":"Easter","visibility":"WORKSPACE","itemCount":3,"mine":true,)"
    R"("createdAt":"2025-04-01T09:00:00Z","updatedAt":"2025-04-02T09:00:00Z"})";
constexpr const char* kSongSetSummaryWritten =
    R"({"id":5,"title":"Easter","visibility":"WORKSPACE","itemCount":3,"mine":true,)"
    R"("createdAt":"2025-04-01T09:00:00.000Z","updatedAt":"2025-04-02T09:00:00.000Z"})";

TEST(SongSetModelsTest, SetsItemsAndBodiesReadTheirOwnWay) {
  const ModelCodecs codecs = {
      {"SongSetSummary", roundTrip<SongSetSummary>()},
      {"SongSetDetailResponse", roundTrip<SongSetDetailResponse>()},
      {"SongSetItemResponse", roundTrip<SongSetItemResponse>()},
      {"CreateSongSetRequest", roundTrip<CreateSongSetRequest>()},
      {"UpdateSongSetRequest", roundTrip<UpdateSongSetRequest>()},
      {"AddSongSetItemsRequest", roundTrip<AddSongSetItemsRequest>()},
      {"AddSongSetItemRequest", roundTrip<AddSongSetItemRequest>()},
      {"UpdateSongSetItemRequest", roundTrip<UpdateSongSetItemRequest>()},
      {"ReorderSongSetItemsRequest", roundTrip<ReorderSongSetItemsRequest>()},
      {"ListSongSetsApiResponse", roundTrip<ListSongSetsApiResponse>()},
      {"GetSongSetApiResponse", roundTrip<GetSongSetApiResponse>()},
      {"UpdateSongSetItemApiResponse", roundTrip<UpdateSongSetItemApiResponse>()},
  };
  const std::string summary = kSongSetSummary;
  const std::string detail =
      R"({"id":5,"title":"Easter","visibility":"PERSONAL","itemCount":0,"mine":true,"canEdit":false,)"
      R"("createdAt":"2025-04-01T09:00:00Z","updatedAt":"2025-04-02T09:00:00Z")";
  const std::string page =
      std::string(R"({"success":true,"data":[],"error":{"code":"X"},"meta":{"requestId":"r1"})");
  testing::expectModelCases(
      codecs,
      {
          // Description, service day and author left out are not written; unknown keys are dropped.
          {"SongSetSummary", summary.substr(0, summary.size() - 1) + R"(,"description":null,"color":"red"})",
           kSongSetSummaryWritten},
          {"SongSetSummary",
           R"({"id":5,"visibility":"PERSONAL","itemCount":0,"mine":false,"updatedAt":"2025-04-02"})", nullptr,
           "SongSetSummary", "title", "Required keys are missing: title, createdAt."},
          // A day alone is its local midnight, written back without zone; an offset gives UTC.
          {"SongSetSummary",
           summary.substr(0, summary.size() - 1) + R"(,"serviceDate":"2025-05-12","createdBy":7.0})",
           R"({"id":5,"title":"Easter","serviceDate":"2025-05-12T00:00:00.000","visibility":"WORKSPACE","itemCount":3,)"
           R"("mine":true,"createdBy":7,"createdAt":"2025-04-01T09:00:00.000Z","updatedAt":"2025-04-02T09:00:00.000Z"})"},
          {"SongSetSummary",
           summary.substr(0, summary.size() - 1) + R"(,"serviceDate":"2025-05-12T10:00:00-02:00"})",
           R"({"id":5,"title":"Easter","serviceDate":"2025-05-12T12:00:00.000Z","visibility":"WORKSPACE","itemCount":3,)"
           R"("mine":true,"createdAt":"2025-04-01T09:00:00.000Z","updatedAt":"2025-04-02T09:00:00.000Z"})"},
          {"SongSetSummary", summary.substr(0, summary.size() - 1) + R"(,"serviceDate":"12.05.2025"})",
           nullptr, "SongSetSummary", "serviceDate", "Invalid date format"},
          {"SongSetDetailResponse", detail + R"(,"items":[]})",
           R"({"id":5,"title":"Easter","visibility":"PERSONAL","itemCount":0,"mine":true,"canEdit":false,"items":[],)"
           R"("createdAt":"2025-04-01T09:00:00.000Z","updatedAt":"2025-04-02T09:00:00.000Z"})"},
          {"SongSetDetailResponse", detail + R"(,"items":null})", nullptr, "SongSetDetailResponse", "items"},
          {"SongSetDetailResponse", detail + "}", nullptr, "SongSetDetailResponse", "items",
           "Required keys are missing: items."},
          {"SongSetDetailResponse", detail + R"(,"items":[{"id":1,"position":1,"available":true},"x"]})",
           nullptr, "SongSetDetailResponse", "items", "Expected an object, but got a string."},
          {"SongSetDetailResponse",
           detail + R"(,"items":[{"id":1,"position":1,"available":true},{"id":2,"position":2}]})", nullptr,
           "SongSetItemResponse", "available", "Required keys are missing: available."},
          // An item's kind reads as SONG when missing or null and is always written; other kinds are kept.
          {"SongSetItemResponse", R"({"id":1,"position":1.0,"available":true,"hasChords":null})",
           R"({"id":1,"position":1,"type":"SONG","available":true})"},
          {"SongSetItemResponse", R"({"id":1,"position":1,"type":null,"available":false,"songSlug":"gone"})",
           R"({"id":1,"position":1,"type":"SONG","available":false,"songSlug":"gone"})"},
          {"SongSetItemResponse",
           R"({"id":2,"position":2,"type":"MEDLEY","title":"Sermon","available":true})",
           R"({"id":2,"position":2,"type":"MEDLEY","title":"Sermon","available":true})"},
          {"SongSetItemResponse", R"({"id":1,"position":1,"available":null})", nullptr, "SongSetItemResponse",
           "available", "Expected a boolean, but got null."},
          {"SongSetItemResponse", R"({"id":1,"position":1,"type":5,"available":true})", nullptr,
           "SongSetItemResponse", "type", "Expected a string, but got a number."},
          // A new set is PERSONAL unless told otherwise; an update leaves out what it does not change.
          {"CreateSongSetRequest", R"({"title":"Easter"})", R"({"title":"Easter","visibility":"PERSONAL"})"},
          {"CreateSongSetRequest",
           R"({"title":"Easter","visibility":null,"serviceDate":"2025-04-20T00:00:00Z"})",
           R"({"title":"Easter","serviceDate":"2025-04-20T00:00:00.000Z","visibility":"PERSONAL"})"},
          {"CreateSongSetRequest", R"({"visibility":"WORKSPACE"})", nullptr, "CreateSongSetRequest", "title",
           "Required keys are missing: title."},
          {"UpdateSongSetRequest", "{}", "{}"},
          {"UpdateSongSetRequest", R"({"title":"Easter","visibility":null})", R"({"title":"Easter"})"},
          {"AddSongSetItemRequest", "{}", R"({"type":"SONG"})"},
          {"AddSongSetItemsRequest", R"({"items":[{"songSlug":"a"},{"type":"BREAK","title":"Sermon"}]})",
           R"({"items":[{"type":"SONG","songSlug":"a"},{"type":"BREAK","title":"Sermon"}]})"},
          {"AddSongSetItemsRequest", "{}", nullptr, "AddSongSetItemsRequest", "items",
           "Required keys are missing: items."},
          {"UpdateSongSetItemRequest", "{}", "{}"},
          {"UpdateSongSetItemRequest", R"({"title":""})", R"({"title":""})"},
          {"ReorderSongSetItemsRequest", R"({"itemIds":[12,3.0,11]})", R"({"itemIds":[12,3,11]})"},
          {"ReorderSongSetItemsRequest", R"({"itemIds":[12,"3"]})", nullptr, "ReorderSongSetItemsRequest",
           "itemIds"},
          // Envelopes: the list needs its pagination; `error` may hold anything but must be there.
          {"ListSongSetsApiResponse", page + R"(,"pagination":{"hasMore":false}})",
           R"({"success":true,"data":[],"error":{},"meta":{"requestId":"r1"},"pagination":{"hasMore":false}})"},
          {"ListSongSetsApiResponse", page + "}", nullptr, "ListSongSetsApiResponse", "pagination",
           "Required keys are missing: pagination."},
          {"ListSongSetsApiResponse", page + R"(,"pagination":null})", nullptr, "ListSongSetsApiResponse",
           "pagination", "Expected an object, but got null."},
          {"ListSongSetsApiResponse",
           R"({"success":true,"data":[{"id":5}],"error":null,"meta":{"requestId":"r1"},"pagination":{"hasMore":false}})",
           nullptr, "SongSetSummary", "title"},
          {"GetSongSetApiResponse", R"({"success":true,"data":{},"meta":{"requestId":"r1"}})", nullptr,
           "GetSongSetApiResponse", "error", "Required keys are missing: error."},
          {"UpdateSongSetItemApiResponse",
           R"({"success":true,"data":{"id":1,"position":1,"available":true,"songKey":"D"},"error":[],)"
           R"("meta":{"requestId":"r1"}})",
           R"({"success":true,"data":{"id":1,"position":1,"type":"SONG","available":true,"songKey":"D"},"error":{},)"
           R"("meta":{"requestId":"r1"}})"},
      });
}

TEST(SongSetModelsTest, LargestRecordRoundTripsByteForByte) {
  const QByteArray text =
      R"({"id":5,"title":"Пасха","description":"Morning service","serviceDate":"2025-04-20T00:00:00.000",)"
      R"("visibility":"WORKSPACE","itemCount":2,"mine":false,"canEdit":true,"createdBy":17,)"
      R"("items":[{"id":10,"position":1,"type":"SONG","available":true,"songSlug":"amazing-grace",)"
      R"("songTitle":"Amazing Grace","songAuthors":"J. Newton","arrangementId":41,"arrangementKey":"G",)"
      R"("songKey":"A","hasChords":true,"note":"slow intro"},{"id":11,"position":2,"type":"BREAK",)"
      R"("title":"Sermon","available":true},{"id":12,"position":3,"type":"SONG","available":false}],)"
      R"("createdAt":"2025-04-01T09:00:00.000Z","updatedAt":"2025-04-02T09:00:00.123456Z"})";
  EXPECT_EQ(foundation::dumpJson(SongSetDetailResponse::fromJson(Json::parse(text.toStdString())).toJson()),
            text);
}

TEST(SongSetModelsTest, DefaultedKindEqualsTheExplicitOneAndRegistryReadsEveryBody) {
  const auto read = [](const char* json) { return SongSetItemResponse::fromJson(Json::parse(json)); };
  EXPECT_EQ(read(R"({"id":1,"position":1,"available":true})"),
            read(R"({"id":1,"position":1,"type":"SONG","available":true})"));
  EXPECT_NE(read(R"({"id":1,"position":1,"available":true})"),
            read(R"({"id":1,"position":1,"type":"BREAK","available":true})"));
  EXPECT_EQ(CreateSongSetRequest{.title = u"Easter"_s}.visibility, u"PERSONAL"_s);

  const auto reordered = deserialize<ReorderSongSetItemsApiResponse>(
      Json::parse(
          R"({"success":true,"data":{"id":5,"title":"E","visibility":"PERSONAL","itemCount":1,"mine":true,)"
          R"("canEdit":true,"items":[{"id":12,"position":1,"available":true}],)"
          R"("createdAt":"2025-04-01","updatedAt":"2025-04-01"},"error":null,"meta":{"requestId":"r1"}})"),
      u"ReorderSongSetItemsApiResponse"_s);
  ASSERT_EQ(reordered.data.items.size(), 1);
  EXPECT_EQ(reordered.data.items[0].type, u"SONG"_s);
  EXPECT_EQ(reordered.data.createdAt, foundation::DateTime::local(2025, 4, 1));
  for (const char* name :
       {"CreateSongSetRequest", "AddSongSetItemsRequest", "ReorderSongSetItemsRequest",
        "CreateSongSetApiResponse", "UpdateSongSetApiResponse", "AddSongSetItemsApiResponse"}) {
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
