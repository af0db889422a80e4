// The wire models of ministries: the record that is also the cached payload, people and chats, the
// request bodies, the directory cards and the ministry envelopes.
#include "foundation/json/json.h"
#include "halvoren_api/model/ministries_models.h"
#include "halvoren_api/src/model/model_testing.h"

#include <string>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren::api {
namespace {

using foundation::Json;

using testing::roundTrip;

// The eleven keys every MinistryResponse carries, as written; the input differs only in its date.
constexpr const char* kMinistryWritten =
    R"({"id":12,"workspaceId":3,"name":"Choir","attendanceEnabled":false,"isCrossChurch":false,)"
    R"("createdAt":"2024-03-01T07:00:00.000Z","leaderUserIds":[7],"responsibleUserIds":[],)"
    R"("viewerRole":"MEMBER","isPinned":false,"memberCount":5})";

TEST(MinistryModelsTest, ReadStrictlyAndWriteOnlyWhatTheyHold) {
  const testing::ModelCodecs models = {
      {"MinistryResponse", roundTrip<MinistryResponse>()},
      {"MinistryMemberResponse", roundTrip<MinistryMemberResponse>()},
      {"MinistryMemberCandidateResponse", roundTrip<MinistryMemberCandidateResponse>()},
      {"MinistryChatResponse", roundTrip<MinistryChatResponse>()},
      {"UpdateMinistryRequest", roundTrip<UpdateMinistryRequest>()},
      {"CreateMinistryChatRequest", roundTrip<CreateMinistryChatRequest>()},
      {"MinistryDirectoryCard", roundTrip<MinistryDirectoryCard>()},
      {"MinistryDirectoryLeader", roundTrip<MinistryDirectoryLeader>()},
      {"MinistryContactLeaderResponse", roundTrip<MinistryContactLeaderResponse>()},
      {"ListMinistriesApiResponse", roundTrip<ListMinistriesApiResponse>()},
      {"ListMinistriesDirectoryApiResponse", roundTrip<ListMinistriesDirectoryApiResponse>()},
  };
  const std::string ministry =
      R"({"id":12,"workspaceId":3,"name":"Choir","attendanceEnabled":false,"isCrossChurch":false,)"
      R"("createdAt":"2024-03-01T10:00:00+03:00","leaderUserIds":[7.0],"responsibleUserIds":[],)"
      R"("viewerRole":"MEMBER","isPinned":false,"memberCount":5)";
  const std::string card =
      R"({"id":4,"name":"Choir","leaders":[],"viewerIsMember":true,"viewerIsLeader":false)";
  testing::expectModelCases(
      models,
      {
          {"MinistryResponse",
           ministry + R"(,"parentId":null,"description":null,"leaders":null,"listedInDirectory":null})",
           kMinistryWritten},
          {"MinistryResponse",
           R"({"id":12,"workspaceId":3,"name":"Choir","attendanceEnabled":false,"isCrossChurch":false,)"
           R"("createdAt":"2024-03-01T10:00:00Z","leaderUserIds":[],"responsibleUserIds":[],)"
           R"("isPinned":false,"memberCount":5})",
           "", "MinistryResponse", "viewerRole", "Required keys are missing: viewerRole."},
          {"MinistryMemberResponse", R"({"userId":1,"isLeader":true,"origin":"DIRECT"})",
           R"({"userId":1,"isLeader":true,"origin":"DIRECT"})"},
          {"MinistryMemberCandidateResponse", R"({"userId":1,"firstName":"A"})", "",
           "MinistryMemberCandidateResponse", "membershipStatus",
           "Required keys are missing: membershipStatus."},
          {"MinistryChatResponse",
           R"({"id":5,"ministryId":12,"chatId":null,"title":"T","isDefault":false,"createdAt":"2024-03-01T10:00:00"})",
           R"({"id":5,"ministryId":12,"title":"T","isDefault":false,"createdAt":"2024-03-01T10:00:00.000"})"},
          {"UpdateMinistryRequest", "{}", "{}"},
          {"UpdateMinistryRequest", R"({"name":"B","listedInDirectory":"no"})", "", "UpdateMinistryRequest",
           "listedInDirectory", "Expected a boolean, but got a string."},
          {"CreateMinistryChatRequest", R"({"title":"T"})", R"({"title":"T","includeSelf":true})"},
          {"CreateMinistryChatRequest", R"({"includeSelf":false})", "", "CreateMinistryChatRequest", "title",
           "Required keys are missing: title."},
          {"MinistryDirectoryCard", card + "}", card + "}"},
          {"MinistryDirectoryCard", card + R"(,"viewerRole":"LEADER","description":null})",
           R"({"id":4,"name":"Choir","leaders":[],"viewerRole":"LEADER","viewerIsMember":true,"viewerIsLeader":false})"},
          {"MinistryDirectoryCard", R"({"id":4,"name":"Choir","viewerIsMember":true,"viewerIsLeader":false})",
           "", "MinistryDirectoryCard", "leaders", "Required keys are missing: leaders."},
          {"MinistryDirectoryCard", R"({"id":4,"name":"Choir","leaders":[]})", "", "MinistryDirectoryCard",
           "viewerIsMember", "Required keys are missing: viewerIsMember, viewerIsLeader."},
          {"MinistryDirectoryLeader", R"({"userId":7,"firstName":"Ann","lastName":null})",
           R"({"userId":7,"firstName":"Ann"})"},
          {"MinistryContactLeaderResponse", R"({"chatId":40,"message":null})", "",
           "MinistryContactLeaderResponse", "message", "Expected an object, but got null."},
          // Page envelopes: pagination is required, its cursor is not.
          {"ListMinistriesApiResponse",
           R"({"success":true,"data":[],"error":null,"meta":{"requestId":"r1"},"pagination":{"hasMore":true}})",
           R"({"success":true,"data":[],"error":{},"meta":{"requestId":"r1"},"pagination":{"hasMore":true}})"},
          {"ListMinistriesApiResponse",
           R"({"success":true,"data":[],"error":null,"meta":{"requestId":"r1"}})", "",
           "ListMinistriesApiResponse", "pagination", "Required keys are missing: pagination."},
          {"ListMinistriesDirectoryApiResponse",
           R"({"success":true,"data":[{"id":4,"name":"C","leaders":[{"userId":1}],"viewerIsMember":true,)"
           R"("viewerIsLeader":true}],"error":{},"meta":{"requestId":"r1"},"pagination":{"hasMore":false}})",
           "", "MinistryDirectoryLeader", "firstName", "Required keys are missing: firstName."},
      });
}

TEST(MinistryModelsTest, CachedPayloadRoundTripsByteForByte) {
  const QByteArray text =
      R"({"id":12,"workspaceId":3,"name":"Хор","description":"Sunday choir","parentId":2,"attendanceEnabled":true,)"
      R"("isCrossChurch":false,"createdAt":"2024-03-01T07:00:00.000Z","archivedAt":"2025-02-01T09:30:00.250",)"
      R"("leaderUserIds":[7,8],"responsibleUserIds":[9],)"
      R"("leaders":[{"userId":7,"firstName":"Ann","lastName":"K","username":"ann","avatarUrl":"https://a/7.png"}],)"
      R"("responsibles":[{"userId":9,"firstName":"Boris"}],"viewerRole":"RESPONSIBLE","listedInDirectory":true,)"
      R"("isPinned":true,"memberCount":21})";
  EXPECT_EQ(foundation::dumpJson(MinistryResponse::fromJson(Json::parse(text.toStdString())).toJson()), text);
}

TEST(MinistryModelsTest, RequestsBuiltInCodeWriteOnlyTheirValues) {
  EXPECT_EQ(foundation::dumpJson(UpdateMinistryRequest{.name = u"B"_s}.toJson()),
            QByteArray(R"({"name":"B"})"));
  EXPECT_EQ(foundation::dumpJson(CreateMinistryChatRequest{.title = u"T"_s}.toJson()),
            QByteArray(R"({"title":"T"})"));
  EXPECT_EQ(foundation::dumpJson(CreateMinistryChatRequest{.title = u"T"_s, .includeSelf = false}.toJson()),
            QByteArray(R"({"title":"T","includeSelf":false})"));
  EXPECT_EQ(SetMinistryParentRequest{2}.toString(), u"{parentId: 2}"_s);
}

}  // namespace
}  // namespace halvoren::api
