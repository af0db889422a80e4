// The models that only the type registry reaches: sermons and playlists, platform songs with their source
// (held in `source_`) and the canonical flag that reads as false, and public songs with their one
// arrangement.
#include "foundation/json/json.h"
#include "halvoren_api/model/platform_songs_models.h"
#include "halvoren_api/model/public_songs_models.h"
#include "halvoren_api/model/sermons_models.h"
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

constexpr const char* kPlatformSong =
    R"({"slug":"amazing-grace","title":"Amazing Grace","language":"en","themes":[],"status":"DRAFT",)"
    R"("arrangements":[],"createdAt":"2025-01-01T00:00:00Z","updatedAt":"2025-01-02T00:00:00Z")";
constexpr const char* kPlatformSongWritten =
    R"({"slug":"amazing-grace","title":"Amazing Grace","language":"en","themes":[],"status":"DRAFT",)"
    R"("arrangements":[],"createdAt":"2025-01-01T00:00:00.000Z","updatedAt":"2025-01-02T00:00:00.000Z"})";

TEST(SermonAndPlatformSongModelsTest, SermonsAndPlaylists) {
  const ModelCodecs codecs = {
      {"SermonResponse", roundTrip<SermonResponse>()},
      {"PlaylistConfigResponse", roundTrip<PlaylistConfigResponse>()},
      {"AddPlaylistRequest", roundTrip<AddPlaylistRequest>()},
      {"ListSermonsApiResponse", roundTrip<ListSermonsApiResponse>()},
      {"AddPlaylistApiResponse", roundTrip<AddPlaylistApiResponse>()},
  };
  const std::string sermon =
      R"({"id":"s-1","youtubeVideoId":"dQw4w9WgXcQ","title":"Grace","publishedAt":"2025-03-02T11:00:00+03:00")";
  testing::expectModelCases(
      codecs,
      {
          {"SermonResponse", sermon + R"(,"thumbnailUrl":null,"description":null})",
           R"({"id":"s-1","youtubeVideoId":"dQw4w9WgXcQ","title":"Grace","publishedAt":"2025-03-02T08:00:00.000Z"})"},
          {"SermonResponse", sermon + R"(,"id":17})", nullptr, "SermonResponse", "id",
           "Expected a string, but got a number."},
          {"SermonResponse", R"({"id":"s-1","title":"Grace"})", nullptr, "SermonResponse", "youtubeVideoId",
           "Required keys are missing: youtubeVideoId, publishedAt."},
          {"PlaylistConfigResponse", R"({"youtubePlaylistId":"PL1","lastSyncedAt":null})",
           R"({"youtubePlaylistId":"PL1"})"},
          {"PlaylistConfigResponse", R"({"lastSyncedAt":"2025-03-02T11:00:00Z","youtubePlaylistId":"PL1"})",
           R"({"youtubePlaylistId":"PL1","lastSyncedAt":"2025-03-02T11:00:00.000Z"})"},
          {"AddPlaylistRequest", R"({"playlistId":"PL1"})", nullptr, "AddPlaylistRequest",
           "youtubePlaylistId", "Required keys are missing: youtubePlaylistId."},
          {"ListSermonsApiResponse",
           R"({"success":true,"data":[],"error":null,"meta":{"requestId":"r1"},)"
           R"("pagination":{"hasMore":false}})",
           R"({"success":true,"data":[],"error":{},"meta":{"requestId":"r1"},"pagination":{"hasMore":false}})"},
          {"ListSermonsApiResponse", R"({"success":true,"data":[],"error":null,"meta":{"requestId":"r1"}})",
           nullptr, "ListSermonsApiResponse", "pagination", "Required keys are missing: pagination."},
          {"AddPlaylistApiResponse",
           R"({"success":true,"data":{"youtubePlaylistId":"PL1"},"meta":{"requestId":"r1"}})", nullptr,
           "AddPlaylistApiResponse", "error", "Required keys are missing: error."},
      });
  const QByteArray largest =
      R"({"id":"s-1","youtubeVideoId":"dQw4w9WgXcQ","title":"Благодать","thumbnailUrl":"https://i.example/1.jpg",)"
      R"("description":"Sunday \"morning\"","publishedAt":"2025-03-02T08:00:00.000"})";
  EXPECT_EQ(foundation::dumpJson(SermonResponse::fromJson(Json::parse(largest.toStdString())).toJson()),
            largest);
}

TEST(SermonAndPlatformSongModelsTest, PlatformSongs) {
  const ModelCodecs codecs = {
      {"PlatformSongResponse", roundTrip<PlatformSongResponse>()},
      {"PlatformSongSummary", roundTrip<PlatformSongSummary>()},
      {"CreatePlatformSongRequest", roundTrip<CreatePlatformSongRequest>()},
      {"UpdatePlatformSongRequest", roundTrip<UpdatePlatformSongRequest>()},
      {"CreatePlatformArrangementRequest", roundTrip<CreatePlatformArrangementRequest>()},
      {"SetPlatformSongStatusRequest", roundTrip<SetPlatformSongStatusRequest>()},
      {"ListPlatformSongsApiResponse", roundTrip<ListPlatformSongsApiResponse>()},
      {"UpdatePlatformArrangementApiResponse", roundTrip<UpdatePlatformArrangementApiResponse>()},
  };
  const std::string song = kPlatformSong;
  const std::string written = kPlatformSongWritten;
  const std::string withSource = written.substr(0, written.find(R"(,"createdAt")")) +
                                 R"(,"source":{"sourceType":"IMPORT"})" +
                                 written.substr(written.find(R"(,"createdAt")"));
  testing::expectModelCases(
      codecs,
      {
          {"PlatformSongResponse", song + R"(,"source":null})", written.c_str()},
          {"PlatformSongResponse", song + R"(,"source":{"sourceType":"IMPORT","importedAt":null}})",
           withSource.c_str()},
          {"PlatformSongResponse", song + R"(,"source":{"sourceRef":"x"}})", nullptr, "SongSourceResponse",
           "sourceType", "Required keys are missing: sourceType."},
          {"PlatformSongResponse",
           R"({"title":"T","language":"en","themes":[],"status":"S","arrangements":[],"updatedAt":"2025-01-02"})",
           nullptr, "PlatformSongResponse", "slug", "Required keys are missing: slug, createdAt."},
          {"PlatformSongResponse", song + R"(,"altTitles":["Grace",1]})", nullptr, "PlatformSongResponse",
           "altTitles"},
          {"PlatformSongResponse",
           song + R"(,"arrangements":[{"id":1,"songSlug":"a","scope":"PLATFORM",)"
                  R"("isCanonical":true,"isWorkspaceDefault":false,"updatedAt":"2025-01-01"}]})",
           nullptr, "SongArrangementResponse", "body", "Required keys are missing: body."},
          {"PlatformSongSummary",
           R"({"slug":"a","title":"A","status":"PUBLISHED","language":"en","themes":[],"arrangementCount":7.9,)"
           R"("updatedAt":"2025-01-02T00:00:00Z"})",
           R"({"slug":"a","title":"A","status":"PUBLISHED","language":"en","themes":[],"arrangementCount":7,)"
           R"("updatedAt":"2025-01-02T00:00:00.000Z"})"},
          {"CreatePlatformSongRequest",
           R"({"body":"B","language":"en","title":"T","rightsAcknowledged":true})",
           R"({"title":"T","language":"en","body":"B"})"},
          {"UpdatePlatformSongRequest", "{}", "{}"},
          {"UpdatePlatformSongRequest", R"({"themes":[],"title":null})", R"({"themes":[]})"},
          // The canonical flag reads as false when missing or null and is always written.
          {"CreatePlatformArrangementRequest", R"({"body":"[C]A"})",
           R"({"body":"[C]A","makeCanonical":false})"},
          {"CreatePlatformArrangementRequest", R"({"body":"[C]A","makeCanonical":null,"key":"C"})",
           R"({"key":"C","body":"[C]A","makeCanonical":false})"},
          {"CreatePlatformArrangementRequest", R"({"body":"[C]A","makeCanonical":"yes"})", nullptr,
           "CreatePlatformArrangementRequest", "makeCanonical", "Expected a boolean, but got a string."},
          {"SetPlatformSongStatusRequest", R"({"status":"ARCHIVED"})", R"({"status":"ARCHIVED"})"},
          {"ListPlatformSongsApiResponse",
           R"({"success":true,"data":[],"error":null,"meta":{"requestId":"r1"}})", nullptr,
           "ListPlatformSongsApiResponse", "pagination", "Required keys are missing: pagination."},
          {"UpdatePlatformArrangementApiResponse",
           R"({"success":true,"data":{"id":1,"songSlug":"a","scope":"PLATFORM","body":"B","isCanonical":true,)"
           R"("isWorkspaceDefault":false,"updatedAt":"2025-01-01T00:00:00Z"},"error":{"x":1},"meta":{"requestId":"r1"}})",
           R"({"success":true,"data":{"id":1,"songSlug":"a","scope":"PLATFORM","body":"B","isCanonical":true,)"
           R"("isWorkspaceDefault":false,"updatedAt":"2025-01-01T00:00:00.000Z"},"error":{},"meta":{"requestId":"r1"}})"},
      });
  const QByteArray largest =
      R"({"slug":"amazing-grace","title":"Amazing Grace","originalTitle":"Grace","altTitles":["Grace"],)"
      R"("authors":"J. Newton","copyright":"Public domain","ccliNumber":"22025","language":"en","defaultKey":"G",)"
      R"("themes":["grace"],"status":"PUBLISHED","canonicalArrangementId":40,"arrangements":[{"id":40,)"
      R"("songSlug":"amazing-grace","scope":"PLATFORM","title":"Hymn","key":"G","label":"3/4","body":"[G]Amazing",)"
      R"("isCanonical":true,"isWorkspaceDefault":false,"updatedAt":"2025-01-02T00:00:00.000Z"}],)"
      R"("source":{"sourceType":"IMPORT","sourceRef":"hymnal-1","importedAt":"2024-12-01T10:00:00.000Z"},)"
      R"("createdAt":"2025-01-01T00:00:00.000","updatedAt":"2025-01-02T00:00:00.000Z"})";
  const PlatformSongResponse read = PlatformSongResponse::fromJson(Json::parse(largest.toStdString()));
  EXPECT_EQ(read.source_->sourceRef, std::optional(u"hymnal-1"_s));
  EXPECT_EQ(foundation::dumpJson(read.toJson()), largest);
}

TEST(SermonAndPlatformSongModelsTest, PublicSongs) {
  const ModelCodecs codecs = {
      {"PublicSongSummary", roundTrip<PublicSongSummary>()},
      {"PublicSongDetailResponse", roundTrip<PublicSongDetailResponse>()},
      {"PublicSongArrangement", roundTrip<PublicSongArrangement>()},
      {"ListPublicSongsApiResponse", roundTrip<ListPublicSongsApiResponse>()},
      {"GetPublicSongApiResponse", roundTrip<GetPublicSongApiResponse>()},
  };
  const std::string detail = R"({"songSlug":"a","title":"A","themes":[])";
  testing::expectModelCases(
      codecs,
      {
          {"PublicSongDetailResponse", detail + R"(,"arrangement":null})", nullptr,
           "PublicSongDetailResponse", "arrangement", "Expected an object, but got null."},
          {"PublicSongDetailResponse", detail + R"(,"arrangement":{"key":"G"}})", nullptr,
           "PublicSongArrangement", "body", "Required keys are missing: body."},
          {"PublicSongArrangement", R"({"body":"[G]A","key":null})", R"({"body":"[G]A"})"},
          {"PublicSongSummary", R"({"slug":"a","title":"A","themes":[]})", nullptr, "PublicSongSummary",
           "songSlug", "Required keys are missing: songSlug."},
          {"PublicSongSummary",
           R"({"songSlug":"a","title":"A","originalTitle":null,"defaultKey":null,"themes":[]})",
           R"({"songSlug":"a","title":"A","themes":[]})"},
          {"ListPublicSongsApiResponse",
           R"({"success":true,"data":[],"error":null,"meta":{"requestId":"r1"},)"
           R"("pagination":{"hasMore":false}})",
           R"({"success":true,"data":[],"error":{},"meta":{"requestId":"r1"},"pagination":{"hasMore":false}})"},
          {"ListPublicSongsApiResponse",
           R"({"success":true,"data":[],"error":null,"meta":{"requestId":"r1"}})", nullptr,
           "ListPublicSongsApiResponse", "pagination", "Required keys are missing: pagination."},
          {"GetPublicSongApiResponse",
           R"({"success":true,"data":)" + detail +
               R"(,"arrangement":{"body":"B"}},"error":{"code":"X"},)"
               R"("meta":{"requestId":"r1"}})",
           R"({"success":true,"data":{"songSlug":"a","title":"A","themes":[],"arrangement":{"body":"B"}},"error":{},)"
           R"("meta":{"requestId":"r1"}})"},
      });
  const QByteArray largest =
      R"({"songSlug":"amazing-grace","title":"Amazing Grace","originalTitle":"Grace","authors":"J. Newton",)"
      R"("copyright":"Public domain","ccliNumber":"22025","defaultKey":"G","themes":["grace","hymn"],)"
      R"("arrangement":{"key":"G","body":"{title: Amazing Grace}\n[G]Amazing [C]grace"}})";
  EXPECT_EQ(
      foundation::dumpJson(PublicSongDetailResponse::fromJson(Json::parse(largest.toStdString())).toJson()),
      largest);
}

TEST(SermonAndPlatformSongModelsTest, RegistryKnowsEveryName) {
  const auto sermon = deserialize<GetSermonApiResponse>(
      Json::parse(R"({"success":true,"data":{"id":"s-1","youtubeVideoId":"v","title":"T",)"
                  R"("publishedAt":"2025-03-02"},"error":null,"meta":{"requestId":"r1"}})"),
      u"GetSermonApiResponse"_s);
  EXPECT_EQ(sermon.data.publishedAt, foundation::DateTime::local(2025, 3, 2));
  for (const char* name : {"SermonResponse",
                           "PlaylistConfigResponse",
                           "AddPlaylistRequest",
                           "ListSermonsApiResponse",
                           "AddPlaylistApiResponse",
                           "PlatformSongResponse",
                           "PlatformSongSummary",
                           "CreatePlatformSongRequest",
                           "SetPlatformSongStatusRequest",
                           "ListPlatformSongsApiResponse",
                           "GetPlatformSongApiResponse",
                           "CreatePlatformSongApiResponse",
                           "UpdatePlatformSongApiResponse",
                           "SetPlatformSongStatusApiResponse",
                           "CreatePlatformArrangementApiResponse",
                           "UpdatePlatformArrangementApiResponse",
                           "PublicSongSummary",
                           "PublicSongDetailResponse",
                           "ListPublicSongsApiResponse",
                           "GetPublicSongApiResponse"}) {
    SCOPED_TRACE(name);
    try {
      deserialize(Json::object(), QString::fromUtf8(name));
      ADD_FAILURE() << "read without failure";
    } catch (const ModelDecodeError& e) {
      EXPECT_EQ(e.className(), QString::fromUtf8(name));
    }
  }
  // Models without required keys read from an empty object.
  EXPECT_EQ(deserialize<UpdatePlatformSongRequest>(Json::object(), u"UpdatePlatformSongRequest"_s),
            UpdatePlatformSongRequest{});
  EXPECT_EQ(deserialize<CreatePlatformArrangementRequest>(Json::parse(R"({"body":"B"})"),
                                                          u"CreatePlatformArrangementRequest"_s)
                .makeCanonical,
            false);
}

}  // namespace
}  // namespace halvoren::api
