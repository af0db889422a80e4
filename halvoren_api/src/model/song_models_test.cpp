// The song models: a song in full with its arrangements and recordings, the arrangement and administration
// bodies and their envelopes: required keys, null in optional and required keys, integers from reals, dates
// with and without zone, texts the client keeps as sent, and what encoding leaves out.
#include "foundation/json/json.h"
#include "halvoren_api/model/songs_models.h"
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

// The keys every SongDetailResponse must carry, and how they are written back; without the closing brace.
constexpr const char* kSong =
    R"({"slug":"evening-psalm","title":"Evening Psalm","language":"en","themes":["evening"],"origin":"PLATFORM",)"
    R"("status":"PUBLISHED","isFavorite":false,"publicVisible":true,"arrangements":[],)"
    R"("updatedAt":"2025-03-01T10:00:00Z")";
constexpr const char* kSongWritten =
    R"({"slug":"evening-psalm","title":"Evening Psalm","language":"en","themes":["evening"],"origin":"PLATFORM",)"
    R"("status":"PUBLISHED","isFavorite":false,"publicVisible":true,"arrangements":[],)"
    R"("updatedAt":"2025-03-01T10:00:00.000Z")";

constexpr const char* kArrangement =
    R"({"id":42,"songSlug":"evening-psalm","scope":"WORKSPACE","body":"[G]Abide","isCanonical":false,)"
    R"("isWorkspaceDefault":true,"updatedAt":"2025-03-01T10:00:00Z"})";

const ModelCodecs& songCodecs() {
  static const ModelCodecs codecs = {
      {"SongDetailResponse", roundTrip<SongDetailResponse>()},
      {"SongArrangementResponse", roundTrip<SongArrangementResponse>()},
      {"SongAudioResponse", roundTrip<SongAudioResponse>()},
      {"SongSourceResponse", roundTrip<SongSourceResponse>()},
      {"CreateSongArrangementRequest", roundTrip<CreateSongArrangementRequest>()},
      {"UpdateSongArrangementRequest", roundTrip<UpdateSongArrangementRequest>()},
      {"SetSongDefaultArrangementRequest", roundTrip<SetSongDefaultArrangementRequest>()},
      {"GetSongApiResponse", roundTrip<GetSongApiResponse>()},
      {"UpdateSongArrangementApiResponse", roundTrip<UpdateSongArrangementApiResponse>()},
      {"CreateSongRequest", roundTrip<CreateSongRequest>()},
      {"AddSongAudioRequest", roundTrip<AddSongAudioRequest>()},
      {"UpdateSongAudioRequest", roundTrip<UpdateSongAudioRequest>()},
      {"SetSongHiddenRequest", roundTrip<SetSongHiddenRequest>()},
      {"SetSongActiveRequest", roundTrip<SetSongActiveRequest>()},
      {"SetSongPublicVisibleRequest", roundTrip<SetSongPublicVisibleRequest>()},
      {"CreateSongApiResponse", roundTrip<CreateSongApiResponse>()},
      {"AddSongAudioApiResponse", roundTrip<AddSongAudioApiResponse>()},
  };
  return codecs;
}

TEST(SongModelsTest, SongDetailReadsStrictlyAndWritesOnlyWhatItHolds) {
  const std::string song = kSong;
  const std::string written = std::string(kSongWritten) + "}";
  // The written song cut before `updatedAt`, and before `arrangements`, to splice keys in.
  const std::string head = written.substr(0, written.find(R"(,"updatedAt")"));
  const std::string beforeArrangements = head.substr(0, head.find(R"(,"arrangements")"));
  const std::string tail = R"(,"updatedAt":"2025-03-01T10:00:00.000Z"})";
  const std::string withEmptyAudio = head + R"(,"audio":[])" + tail;
  const std::string localTime = head + R"(,"updatedAt":"2025-03-01T10:00:00.000"})";
  const std::string withFlags =
      beforeArrangements + R"(,"active":false,"defaultArrangementId":9,"arrangements":[])" + tail;
  testing::expectModelCases(
      songCodecs(),
      {
          // Without recordings, or with null, no `audio` key is written; empty arrays are written as such.
          {"SongDetailResponse", song + "}", written.c_str()},
          {"SongDetailResponse", song + R"(,"audio":null,"hidden":null,"extra":{"x":1}})", written.c_str()},
          {"SongDetailResponse", song + R"(,"audio":[]})", withEmptyAudio.c_str()},
          // Required keys are checked before any value: both missing keys are named, the first is the key.
          {"SongDetailResponse",
           R"({"title":"T","language":"en","themes":[],"origin":"O","status":"S","isFavorite":false,)"
           R"("publicVisible":false,"arrangements":[]})",
           nullptr, "SongDetailResponse", "slug", "Required keys are missing: slug, updatedAt."},
          {"SongDetailResponse", song + R"(,"publicVisible":null})", nullptr, "SongDetailResponse",
           "publicVisible", "Expected a boolean, but got null."},
          {"SongDetailResponse", song + R"(,"themes":["evening",7]})", nullptr, "SongDetailResponse",
           "themes"},
          {"SongDetailResponse", song + R"(,"arrangements":[7]})", nullptr, "SongDetailResponse",
           "arrangements", "Expected an object, but got a number."},
          // A failure inside an element names the element's model and its own key.
          {"SongDetailResponse",
           song + R"(,"arrangements":[)" + kArrangement +
               R"(,{"id":43,"songSlug":"s","scope":"CANON","isCanonical":true,"isWorkspaceDefault":false,)"
               R"("updatedAt":"2025-03-01T10:00:00Z"}]})",
           nullptr, "SongArrangementResponse", "body", "Required keys are missing: body."},
          {"SongDetailResponse",
           song +
               R"(,"audio":[{"id":1,"title":"Demo","contentType":"audio/mpeg","sizeBytes":10,"position":1}]})",
           nullptr, "SongAudioResponse", "createdAt", "Required keys are missing: createdAt."},
          // An offset is subtracted into UTC; a time without zone stays local and is written without Z.
          {"SongDetailResponse", song + R"(,"updatedAt":"2025-03-01T13:00:00+03:00"})", written.c_str()},
          {"SongDetailResponse", song + R"(,"updatedAt":"2025-03-01 10:00"})", localTime.c_str()},
          {"SongDetailResponse", song + R"(,"updatedAt":"last week"})", nullptr, "SongDetailResponse",
           "updatedAt", "Invalid date format"},
          {"SongDetailResponse", song + R"(,"canonicalArrangementId":"7"})", nullptr, "SongDetailResponse",
           "canonicalArrangementId", "Expected a number, but got a string."},
          {"SongDetailResponse", song + R"(,"active":false,"defaultArrangementId":9.9})", withFlags.c_str()},
          // A scope other than WORKSPACE is carried unchanged.
          {"SongArrangementResponse",
           R"({"id":42,"songSlug":"evening-psalm","scope":"CHOIR","body":"[G]Abide","isCanonical":false,)"
           R"("isWorkspaceDefault":true,"updatedAt":"2025-03-01T10:00:00Z","label":null})",
           R"({"id":42,"songSlug":"evening-psalm","scope":"CHOIR","body":"[G]Abide","isCanonical":false,)"
           R"("isWorkspaceDefault":true,"updatedAt":"2025-03-01T10:00:00.000Z"})"},
          {"SongAudioResponse",
           R"({"id":1,"title":"Demo","contentType":"audio/mpeg","sizeBytes":2048.0,"position":2.5,"durationMs":3.0,)"
           R"("createdAt":"2025-03-01T10:00:00.5Z","mediaKey":null})",
           R"({"id":1,"title":"Demo","contentType":"audio/mpeg","sizeBytes":2048,"durationMs":3,"position":2,)"
           R"("createdAt":"2025-03-01T10:00:00.500Z"})"},
          {"SongSourceResponse", R"({"sourceType":"CCLI"})", R"({"sourceType":"CCLI"})"},
          {"SongSourceResponse", R"({"sourceRef":"123"})", nullptr, "SongSourceResponse", "sourceType",
           "Required keys are missing: sourceType."},
      });
}

TEST(SongModelsTest, ArrangementAndAdministrationBodies) {
  testing::expectModelCases(
      songCodecs(),
      {
          {"CreateSongArrangementRequest", R"({"body":"[C]Alleluia","basedOnArrangementId":5,"key":"C"})",
           R"({"basedOnArrangementId":5,"key":"C","body":"[C]Alleluia"})"},
          {"CreateSongArrangementRequest", R"({"title":"Ours"})", nullptr, "CreateSongArrangementRequest",
           "body", "Required keys are missing: body."},
          {"UpdateSongArrangementRequest", "{}", "{}"},
          {"UpdateSongArrangementRequest", R"({"key":"D","title":null})", R"({"key":"D"})"},
          {"SetSongDefaultArrangementRequest", R"({"arrangementId":"42"})", nullptr,
           "SetSongDefaultArrangementRequest", "arrangementId", "Expected a number, but got a string."},
          // The four required keys come out in declaration order whatever the order read.
          {"CreateSongRequest", R"({"rightsAcknowledged":true,"body":"B","language":"ru","title":"T"})",
           R"({"title":"T","language":"ru","body":"B","rightsAcknowledged":true})"},
          {"CreateSongRequest",
           R"({"title":"T","language":"ru","themes":[],"body":"B","rightsAcknowledged":false})",
           R"({"title":"T","language":"ru","themes":[],"body":"B","rightsAcknowledged":false})"},
          {"CreateSongRequest", R"({"language":"ru","rightsAcknowledged":true})", nullptr,
           "CreateSongRequest", "title", "Required keys are missing: title, body."},
          {"CreateSongRequest", R"({"title":"T","language":"ru","body":"B","rightsAcknowledged":null})",
           nullptr, "CreateSongRequest", "rightsAcknowledged", "Expected a boolean, but got null."},
          {"AddSongAudioRequest", R"({"title":"Demo","durationMs":1})", nullptr, "AddSongAudioRequest",
           "mediaUploadId", "Required keys are missing: mediaUploadId."},
          {"AddSongAudioRequest", R"({"title":"Demo","mediaUploadId":8})",
           R"({"mediaUploadId":8,"title":"Demo"})"},
          {"UpdateSongAudioRequest", "{}", "{}"},
          {"UpdateSongAudioRequest", R"({"position":1.9})", R"({"position":1})"},
          {"SetSongHiddenRequest", R"({"hidden":"true"})", nullptr, "SetSongHiddenRequest", "hidden",
           "Expected a boolean, but got a string."},
          {"SetSongHiddenRequest", R"({"hidden":false})", R"({"hidden":false})"},
          {"SetSongActiveRequest", R"({"active":false})", R"({"active":false})"},
          {"SetSongPublicVisibleRequest", R"({"publicVisible":false})", R"({"publicVisible":false})"},
      });
}

TEST(SongModelsTest, EnvelopesNeedTheirKeysAndIgnoreWhatErrorHolds) {
  const std::string song = std::string(kSong) + "}";
  const std::string envelope =
      R"({"success":true,"data":)" + std::string(kSongWritten) + R"(},"error":{},"meta":{"requestId":"r1"}})";
  const std::string audio =
      R"({"id":1,"title":"Demo","contentType":"audio/mpeg","sizeBytes":10,"position":1,)"
      R"("createdAt":"2025-03-01T10:00:00Z"})";
  testing::expectModelCases(
      songCodecs(),
      {
          {"GetSongApiResponse",
           R"({"success":true,"data":)" + song + R"(,"error":{"code":"X"},"meta":{"requestId":"r1"}})",
           envelope.c_str()},
          {"GetSongApiResponse", R"({"success":true,"data":)" + song + R"(,"meta":{"requestId":"r1"}})",
           nullptr, "GetSongApiResponse", "error", "Required keys are missing: error."},
          {"GetSongApiResponse", R"({"success":true,"data":)" + song + R"(,"error":null})", nullptr,
           "GetSongApiResponse", "meta", "Required keys are missing: meta."},
          {"GetSongApiResponse",
           R"({"success":true,"data":{"slug":"s"},"error":null,"meta":{"requestId":"r1"}})", nullptr,
           "SongDetailResponse", "title"},
          {"UpdateSongArrangementApiResponse",
           R"({"success":false,"data":)" + std::string(kArrangement) +
               R"(,"error":"odd","meta":{"requestId":"r1"}})",
           R"({"success":false,"data":{"id":42,"songSlug":"evening-psalm","scope":"WORKSPACE","body":"[G]Abide",)"
           R"("isCanonical":false,"isWorkspaceDefault":true,"updatedAt":"2025-03-01T10:00:00.000Z"},"error":{},)"
           R"("meta":{"requestId":"r1"}})"},
          {"CreateSongApiResponse", R"({"success":true,"data":null,"error":null,"meta":{"requestId":"r1"}})",
           nullptr, "CreateSongApiResponse", "data", "Expected an object, but got null."},
          {"AddSongAudioApiResponse", R"({"success":true,"data":)" + audio + R"(,"error":{},"meta":{}})",
           nullptr, "ApiMeta", "requestId", "Required keys are missing: requestId."},
      });
}

TEST(SongModelsTest, LargestRecordRoundTripsByteForByte) {
  const QByteArray text =
      R"({"slug":"вечерний-псалом","title":"Вечерний псалом","originalTitle":"Evening Psalm",)"
      R"("altTitles":["Abide","Stay"],"authors":"H. F. Lyte; W. H. Monk","copyright":"Public domain",)"
      R"("ccliNumber":"0012345","language":"ru","defaultKey":"Eb","themes":["evening","trust"],)"
      R"("origin":"PLATFORM","status":"PUBLISHED","isFavorite":true,"publicVisible":false,"hidden":false,)"
      R"("active":true,"canonicalArrangementId":41,"defaultArrangementId":42,)"
      R"("arrangements":[{"id":41,"songSlug":"вечерний-псалом","scope":"PLATFORM","title":"Original","key":"Eb",)"
      R"("label":"4/4","body":"{title: Abide}\n[Eb]Abide with [Bb]me","isCanonical":true,"isWorkspaceDefault":false,)"
      R"("updatedAt":"2024-12-31T23:59:59.999Z"},{"id":42,"songSlug":"вечерний-псалом","scope":"WORKSPACE",)"
      R"("body":"[D]Abide","basedOnArrangementId":41,"isCanonical":false,"isWorkspaceDefault":true,)"
      R"("updatedAt":"2025-01-02T08:30:00.000"}],"audio":[{"id":7,"title":"Choir","mediaKey":"song/7/a.mp3",)"
      R"("contentType":"audio/mpeg","sizeBytes":3145728,"durationMs":185000,"position":1,"arrangementId":42,)"
      R"("createdAt":"2025-01-03T12:00:00.123456Z"}],"updatedAt":"2025-01-03T12:00:00.000Z"})";
  EXPECT_EQ(foundation::dumpJson(SongDetailResponse::fromJson(Json::parse(text.toStdString())).toJson()),
            text);
}

TEST(SongModelsTest, EnvelopesEqualWhateverErrorHeldAndPrintAsTheirJson) {
  const auto read = [](const char* error) {
    return GetSongApiResponse::fromJson(Json::parse(std::string(R"({"success":true,"data":)") + kSong +
                                                    R"(},"error":)" + error +
                                                    R"(,"meta":{"requestId":"r1"}})"));
  };
  EXPECT_EQ(read("null"), read(R"({"code":"SONG.NOT_FOUND"})"));
  EXPECT_EQ(qHash(read("null")), qHash(read(R"("odd")")));
  EXPECT_EQ(SongSourceResponse::fromJson(Json::parse(R"({"sourceType":"CCLI","sourceRef":"12"})")).toString(),
            u"{sourceType: CCLI, sourceRef: 12}"_s);
}

TEST(SongModelsTest, RegistryKnowsTheModelsNoOperationReturns) {
  const auto created =
      deserialize<CreateSongApiResponse>(Json::parse(std::string(R"({"success":true,"data":)") + kSong +
                                                     R"(},"error":null,"meta":{"requestId":"r9"}})"),
                                         u"CreateSongApiResponse"_s);
  EXPECT_EQ(created.data.slug, u"evening-psalm"_s);
  EXPECT_EQ(created.meta.requestId, u"r9"_s);
  for (const char* name :
       {"SongSourceResponse", "CreateSongRequest", "AddSongAudioRequest", "SetSongHiddenRequest",
        "SetSongActiveRequest", "SetSongPublicVisibleRequest", "AddSongAudioApiResponse",
        "UpdateSongAudioApiResponse", "SetSongDefaultArrangementRequest"}) {
    SCOPED_TRACE(name);
    try {
      deserialize(Json::object(), QString::fromUtf8(name));
      ADD_FAILURE() << "read without failure";
    } catch (const ModelDecodeError& e) {
      EXPECT_EQ(e.className(), QString::fromUtf8(name));
    }
  }
  // A body without required keys reads from an empty object.
  EXPECT_EQ(deserialize<UpdateSongAudioRequest>(Json::object(), u"UpdateSongAudioRequest"_s),
            UpdateSongAudioRequest{});
}

}  // namespace
}  // namespace halvoren::api
