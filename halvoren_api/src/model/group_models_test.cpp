// The wire models of small groups: required keys, plain-text statuses, the one enum, defaults that only
// reading fills, dates with and without zone, the directory cards and the group envelopes.
#include "foundation/json/json.h"
#include "halvoren_api/model/groups_models.h"
#include "halvoren_api/src/deserialize/deserialize.h"
#include "halvoren_api/src/model/model_testing.h"

#include <string>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren::api {
namespace {

using foundation::Json;

using testing::expectModelCases;
using testing::roundTrip;

// The keys every GroupResponse must carry, without the closing brace.
constexpr const char* kGroup =
    R"({"id":12,"workspaceId":3,"name":"Alpha","attendanceEnabled":true,"isCrossChurch":false,)"
    R"("createdAt":"2024-03-01T10:00:00Z","leaderUserIds":[7],"responsibleUserIds":[],)"
    R"("viewerRole":"LEADER","reminderOffsetMinutes":60,"isPinned":false,"memberCount":9)";

constexpr const char* kGroupWritten =
    R"({"id":12,"workspaceId":3,"name":"Alpha","attendanceEnabled":true,"isCrossChurch":false,)"
    R"("createdAt":"2024-03-01T10:00:00.000Z","leaderUserIds":[7],"responsibleUserIds":[],)"
    R"("viewerRole":"LEADER","reminderOffsetMinutes":60,"isPinned":false,"memberCount":9)";

constexpr const char* kGroupMeta = R"("error":null,"meta":{"requestId":"r1"})";

TEST(GroupModelsTest, GroupRecordsReadStrictlyAndWriteOnlyWhatTheyHold) {
  const std::string group = kGroup;
  const std::string written = kGroupWritten;
  expectModelCases(
      {{"GroupResponse", roundTrip<GroupResponse>()},
       {"UpdateGroupRequest", roundTrip<UpdateGroupRequest>()},
       {"GroupDistrictSummary", roundTrip<GroupDistrictSummary>()}},
      {
          {"GroupResponse", group + "}", written + "}"},
          // Missing keys are all named, in the model's order; the first is the failing key.
          {"GroupResponse",
           R"({"id":12,"workspaceId":3,"name":"A","attendanceEnabled":true,"isCrossChurch":false,)"
           R"("createdAt":"2024-03-01T10:00:00Z","leaderUserIds":[],"responsibleUserIds":[],)"
           R"("reminderOffsetMinutes":0,"memberCount":1})",
           "", "GroupResponse", "viewerRole", "Required keys are missing: viewerRole, isPinned."},
          // Present with null passes the key check, then fails the conversion.
          {"GroupResponse", group + R"(,"memberCount":null})", "", "GroupResponse", "memberCount",
           "Expected a number, but got null."},
          {"GroupResponse", group + R"(,"id":12.9,"memberCount":9.0})", written + "}"},
          {"GroupResponse", group + R"(,"id":"12"})", "", "GroupResponse", "id",
           "Expected a number, but got a string."},
          {"GroupResponse", group + R"(,"attendanceEnabled":1})", "", "GroupResponse", "attendanceEnabled",
           "Expected a boolean, but got a number."},
          {"GroupResponse", group + R"(,"showInShowcase":"true"})", "", "GroupResponse", "showInShowcase",
           "Expected a boolean, but got a string."},
          // Null and missing optional keys are both absent; unknown keys are dropped.
          {"GroupResponse", group + R"(,"description":null,"extra":{"x":1},"district":null})", written + "}"},
          {"GroupResponse", group + R"(,"leaders":[]})",
           std::string(kGroupWritten).insert(written.find(R"(,"viewerRole")"), R"(,"leaders":[])") + "}"},
          {"GroupResponse", group + R"(,"leaders":[{"userId":7},{"firstName":"B"}]})", "",
           "GroupPersonSummary", "userId", "Required keys are missing: userId."},
          {"GroupResponse", group + R"(,"leaderUserIds":[7,"8"]})", "", "GroupResponse", "leaderUserIds"},
          // A date with an offset is a UTC instant; one without zone stays local, a date alone is midnight.
          {"GroupResponse",
           group + R"(,"createdAt":"2024-03-01T10:00:00+03:00","launchAt":"2025-09-01 19:30",)"
                   R"("launchedAt":"2025-09-01"})",
           R"({"id":12,"workspaceId":3,"name":"Alpha","attendanceEnabled":true,"isCrossChurch":false,)"
           R"("launchedAt":"2025-09-01T00:00:00.000","launchAt":"2025-09-01T19:30:00.000",)"
           R"("createdAt":"2024-03-01T07:00:00.000Z","leaderUserIds":[7],"responsibleUserIds":[],)"
           R"("viewerRole":"LEADER","reminderOffsetMinutes":60,"isPinned":false,"memberCount":9})"},
          {"GroupResponse", group + R"(,"archivedAt":"yesterday"})", "", "GroupResponse", "archivedAt"},
          // A role outside the ones the client knows is kept as text.
          {"GroupResponse", group + R"(,"viewerRole":"FUTURE_ROLE"})",
           std::string(kGroupWritten).replace(written.find("LEADER"), 6, "FUTURE_ROLE") + "}"},
          {"UpdateGroupRequest", "{}", "{}"},
          {"UpdateGroupRequest", R"({"name":"B","launchAt":null})", R"({"name":"B"})"},
          {"GroupDistrictSummary", R"({"name":"North"})", "", "GroupDistrictSummary", "id",
           "Required keys are missing: id."},
      });
}

TEST(GroupModelsTest, PeopleChatsAndMeetingsReadTheirOwnWay) {
  expectModelCases(
      {{"GroupMemberResponse", roundTrip<GroupMemberResponse>()},
       {"GroupMemberCandidateResponse", roundTrip<GroupMemberCandidateResponse>()},
       {"GroupChatResponse", roundTrip<GroupChatResponse>()},
       {"CreateGroupChatRequest", roundTrip<CreateGroupChatRequest>()},
       {"MeetingDetailResponse", roundTrip<MeetingDetailResponse>()},
       {"MeetingResponse", roundTrip<MeetingResponse>()},
       {"SubmitGroupSurveyRequest", roundTrip<SubmitGroupSurveyRequest>()},
       {"PendingAttendanceResponse", roundTrip<PendingAttendanceResponse>()}},
      {
          {"GroupMemberResponse", R"({"userId":1,"isLeader":false})", "", "GroupMemberResponse", "origin",
           "Required keys are missing: origin."},
          {"GroupMemberResponse",
           R"({"userId":1,"isLeader":false,"origin":"EXTERNAL_GUEST","membershipStatus":null})",
           R"({"userId":1,"isLeader":false,"origin":"EXTERNAL_GUEST"})"},
          {"GroupMemberCandidateResponse", R"({"userId":1,"firstName":null,"membershipStatus":"GUEST"})", "",
           "GroupMemberCandidateResponse", "firstName", "Expected a string, but got null."},
          {"GroupMemberCandidateResponse",
           R"({"userId":1,"firstName":"A","lastName":null,"membershipStatus":"GUEST"})",
           R"({"userId":1,"firstName":"A","membershipStatus":"GUEST"})"},
          {"GroupChatResponse",
           R"({"id":5,"groupId":12,"title":"T","isDefault":true,"createdAt":"2024-03-01T10:00:00Z"})",
           R"({"id":5,"groupId":12,"title":"T","isDefault":true,"createdAt":"2024-03-01T10:00:00.000Z"})"},
          {"GroupChatResponse", R"({"id":5,"groupId":12,"title":"T","createdAt":"2024-03-01T10:00:00Z"})", "",
           "GroupChatResponse", "isDefault", "Required keys are missing: isDefault."},
          // includeSelf reads as true when missing or null, and is then written.
          {"CreateGroupChatRequest", R"({"title":"T"})", R"({"title":"T","includeSelf":true})"},
          {"CreateGroupChatRequest", R"({"title":"T","includeSelf":null})",
           R"({"title":"T","includeSelf":true})"},
          {"CreateGroupChatRequest", R"({"title":"T","includeSelf":false,"participantUserIds":[3]})",
           R"({"title":"T","participantUserIds":[3],"includeSelf":false})"},
          {"CreateGroupChatRequest", R"({"title":"T","includeSelf":"yes"})", "", "CreateGroupChatRequest",
           "includeSelf", "Expected a boolean, but got a string."},
          {"MeetingDetailResponse",
           R"({"meeting":{"id":1,"groupId":2,"scheduledDate":"2025-03-03","guestCount":0,"status":"OPEN"},)"
           R"("roster":[{"userId":7,"isLeader":true,"status":" late "},{"userId":8}]})",
           "", "MeetingRosterEntryResponse", "isLeader", "Required keys are missing: isLeader."},
          // A day alone stays a local midnight; attendance entries may lack the user.
          {"MeetingResponse",
           R"({"id":1,"groupId":2,"scheduledDate":"2025-03-03","guestCount":2.0,"status":"SUBMITTED",)"
           R"("attendance":[{"status":"PRESENT","present":true}]})",
           R"({"id":1,"groupId":2,"scheduledDate":"2025-03-03T00:00:00.000","guestCount":2,"status":"SUBMITTED",)"
           R"("attendance":[{"status":"PRESENT","present":true}]})"},
          {"MeetingResponse",
           R"({"id":1,"groupId":2,"scheduledDate":"2025-03-03","guestCount":null,"status":"OPEN"})", "",
           "MeetingResponse", "guestCount", "Expected a number, but got null."},
          {"MeetingResponse",
           R"({"id":1,"groupId":2,"scheduledDate":"2025-03-03","guestCount":0,"status":"OPEN","attendance":[{"status":"LATE"}]})",
           "", "GroupAttendanceEntryResponse", "present", "Required keys are missing: present."},
          {"SubmitGroupSurveyRequest", R"({"didMeet":true})", R"({"didMeet":true,"guestCount":0})"},
          {"SubmitGroupSurveyRequest",
           R"({"didMeet":true,"guestCount":null,"attendance":[{"userId":3,"status":"LATE"}]})",
           R"({"didMeet":true,"guestCount":0,"attendance":[{"userId":3,"status":"LATE"}]})"},
          {"PendingAttendanceResponse", R"({"groupId":1,"meetingId":2,"scheduledDate":"2025-03-03"})", "",
           "PendingAttendanceResponse", "groupName", "Required keys are missing: groupName."},
      });
}

TEST(GroupModelsTest, DirectoryCardsAndJoinRequests) {
  const std::string message =
      R"("message":{"id":1,"chatId":40,"type":"TEXT","content":"Hi","sentAt":"2025-01-01T09:00:00Z"})";
  expectModelCases(
      {{"GroupPublicCard", roundTrip<GroupPublicCard>()},
       {"GroupJoinRequest", roundTrip<GroupJoinRequest>()},
       {"GroupJoinRequestResponse", roundTrip<GroupJoinRequestResponse>()},
       {"GroupContactLeaderResponse", roundTrip<GroupContactLeaderResponse>()}},
      {
          {"GroupPublicCard", R"({"id":4,"name":"A","leaderFirstNames":[],"leaders":null,"distanceKm":null})",
           R"({"id":4,"name":"A","leaderFirstNames":[]})"},
          {"GroupPublicCard", R"({"id":4,"name":"A"})", "", "GroupPublicCard", "leaderFirstNames",
           "Required keys are missing: leaderFirstNames."},
          {"GroupPublicCard", R"({"id":4,"name":null,"leaderFirstNames":[]})", "", "GroupPublicCard", "name",
           "Expected a string, but got null."},
          {"GroupPublicCard", R"({"id":4,"name":"A","leaderFirstNames":["Ann",5]})", "", "GroupPublicCard",
           "leaderFirstNames"},
          // Reals from integers, integers from reals.
          {"GroupPublicCard",
           R"({"id":4,"name":"A","leaderFirstNames":["Ann"],"latitude":55,"dayOfWeek":3.0})",
           R"({"id":4,"name":"A","latitude":55.0,"dayOfWeek":3,"leaderFirstNames":["Ann"]})"},
          {"GroupPublicCard", R"({"id":4,"name":"A","leaderFirstNames":[],"leaders":[{"userId":7}]})", "",
           "GroupDirectoryLeader", "firstName", "Required keys are missing: firstName."},
          // An empty consent list is written; a missing one is not.
          {"GroupJoinRequest", R"({"message":"Hello","consents":[]})",
           R"({"message":"Hello","consents":[]})"},
          {"GroupJoinRequest", R"({"message":"Hello"})", R"({"message":"Hello"})"},
          {"GroupJoinRequestResponse", R"({"chatId":40,"membershipStatus":"EXISTING",)" + message + "}",
           R"({"chatId":40,"membershipStatus":"EXISTING","message":{"id":1,"chatId":40,"type":"TEXT",)"
           R"("content":"Hi","sentAt":"2025-01-01T09:00:00.000Z",)"
           R"("contentVersion":1}})"},  // the message family reads a missing version as 1
          {"GroupJoinRequestResponse", R"({"chatId":40,"membershipStatus":"created",)" + message + "}", "",
           "GroupJoinRequestResponse", "membershipStatus",
           "`created` is not one of the supported values: CREATED, EXISTING"},
          {"GroupJoinRequestResponse", R"({"chatId":40,"membershipStatus":null,)" + message + "}", "",
           "GroupJoinRequestResponse", "membershipStatus"},
          {"GroupContactLeaderResponse", R"({"chatId":40,"message":null})", "", "GroupContactLeaderResponse",
           "message", "Expected an object, but got null."},
      });
}

TEST(GroupModelsTest, EnvelopesNeedTheirKeysAndIgnoreWhatErrorHolds) {
  const std::string meta = kGroupMeta;
  const std::string card = R"({"id":4,"name":"A","leaderFirstNames":[]})";
  const std::string page = R"({"success":true,"data":[)" + card + "]," + meta;
  expectModelCases(
      {{"ListGroupsApiResponse", roundTrip<ListGroupsApiResponse>()},
       {"ListGroupsDirectoryApiResponse", roundTrip<ListGroupsDirectoryApiResponse>()},
       {"GetGroupDirectoryCardApiResponse", roundTrip<GetGroupDirectoryCardApiResponse>()},
       {"CreateGroupChatApiResponse", roundTrip<CreateGroupChatApiResponse>()}},
      {
          {"ListGroupsDirectoryApiResponse", page + R"(,"pagination":{"hasMore":true}})",
           R"({"success":true,"data":[)" + card +
               R"(],"error":{},"meta":{"requestId":"r1"},"pagination":{"hasMore":true}})"},
          {"ListGroupsDirectoryApiResponse", page + "}", "", "ListGroupsDirectoryApiResponse", "pagination",
           "Required keys are missing: pagination."},
          {"ListGroupsDirectoryApiResponse", page + R"(,"pagination":null})", "",
           "ListGroupsDirectoryApiResponse", "pagination", "Expected an object, but got null."},
          {"ListGroupsApiResponse",
           R"({"success":false,"data":[],"error":{"code":"X"},"meta":{"requestId":"r1"},)"
           R"("pagination":{"cursor":null,"hasMore":false,"page":2.0,"totalPages":3}})",
           R"({"success":false,"data":[],"error":{},"meta":{"requestId":"r1"},)"
           R"("pagination":{"hasMore":false,"page":2,"totalPages":3}})"},
          {"GetGroupDirectoryCardApiResponse", R"({"success":true,"data":)" + card + R"(,"error":"odd"})", "",
           "GetGroupDirectoryCardApiResponse", "meta", "Required keys are missing: meta."},
          {"GetGroupDirectoryCardApiResponse", R"({"success":true,"data":null,)" + meta + "}", "",
           "GetGroupDirectoryCardApiResponse", "data", "Expected an object, but got null."},
          {"CreateGroupChatApiResponse", R"({"success":true,"data":{},"meta":{"requestId":"r1"}})", "",
           "CreateGroupChatApiResponse", "error"},
      });
}

TEST(GroupModelsTest, LargestRecordRoundTripsByteForByte) {
  const QByteArray text =
      R"({"id":12,"workspaceId":3,"name":"Домашняя группа","description":"Study","address":"Tverskaya 1",)"
      R"("latitude":55.7558,"longitude":37.6173,"geoPrecision":2,"fiasId":"f-1","nearestMetro":"Pushkinskaya",)"
      R"("nearestStationId":44,"nearestStationName":"Pushkinskaya","dayOfWeek":3,"meetingTime":"19:30",)"
      R"("timezone":"Europe/Moscow","attendanceEnabled":true,"showInShowcase":false,"listedInDirectory":true,)"
      R"("isCrossChurch":false,"status":"ACTIVE","seasonId":5,"launchedAt":"2024-09-01T00:00:00.000",)"
      R"("launchAt":"2024-09-01T16:00:00.123456Z","launchOverdue":false,"createdAt":"2024-03-01T07:00:00.000Z",)"
      R"("archivedAt":"2025-01-01T00:00:00.000Z","leaderUserIds":[7,8],"responsibleUserIds":[9],)"
      R"("leaders":[{"userId":7,"firstName":"Ann","lastName":"K","username":"ann","avatarUrl":"https://a/7.png"}],)"
      R"("responsibles":[{"userId":9}],"district":{"id":3,"name":"North"},"viewerRole":"ADMIN",)"
      R"("viewerIsMember":true,"reminderOffsetMinutes":90,"reminderEnabled":true,"reminderDayOfWeek":2,)"
      R"("reminderTime":"10:00","isPinned":true,"memberCount":14})";
  EXPECT_EQ(foundation::dumpJson(GroupResponse::fromJson(Json::parse(text.toStdString())).toJson()), text);
}

TEST(GroupModelsTest, EqualityComparesValuesAndTextFormIsTheJsonMap) {
  // Two reads of one text are equal, lists included; a list that differs in one element is not.
  const Json group = Json::parse(std::string(kGroup) + "}");
  const GroupResponse first = GroupResponse::fromJson(group);
  EXPECT_EQ(first, GroupResponse::fromJson(group));
  EXPECT_EQ(qHash(first), qHash(GroupResponse::fromJson(group)));
  Json otherLeader = group;
  otherLeader["leaderUserIds"] = Json::array({8});
  EXPECT_NE(first, GroupResponse::fromJson(otherLeader));

  const Json district = Json::parse(R"({"id":3,"name":"North"})");
  EXPECT_EQ(GroupDistrictSummary::fromJson(district), GroupDistrictSummary::fromJson(district));
  EXPECT_EQ(qHash(GroupDistrictSummary::fromJson(district)), qHash(GroupDistrictSummary::fromJson(district)));
  EXPECT_EQ(GroupDistrictSummary::fromJson(district).toString(), u"{id: 3, name: North}"_s);
  EXPECT_EQ(AddGroupLeaderRequest{7}.toString(), u"{userId: 7}"_s);

  // A request built in code holds no read default, so it writes only what it was given.
  EXPECT_EQ(foundation::dumpJson(CreateGroupChatRequest{.title = u"T"_s}.toJson()),
            QByteArray(R"({"title":"T"})"));
  EXPECT_EQ(foundation::dumpJson(SubmitGroupSurveyRequest{.didMeet = false}.toJson()),
            QByteArray(R"({"didMeet":false})"));
  EXPECT_NE(CreateGroupChatRequest{.title = u"T"_s},
            CreateGroupChatRequest::fromJson(Json::parse(R"({"title":"T"})")));
  EXPECT_EQ(BindGroupChatRequest{42}.toJson(), Json::parse(R"({"chatId":42})"));
}

TEST(GroupModelsTest, RegistryReadsAnEnvelopeThatNoOperationReturns) {
  const auto mine = deserialize<GetMyAttendanceApiResponse>(
      Json::parse(R"({"success":true,"data":{"groupId":12,"from":"2025-01-01","to":"2025-03-31T23:59:59Z",)"
                  R"("eligibleCount":3,"attendedCount":2,"excusedCount":0,"attendanceRate":0.667,)"
                  R"("entries":[{"meetingId":30,"scheduledDate":"2025-01-08","state":"PRESENT"}]},)"
                  R"("error":null,"meta":{"requestId":"r1"}})"),
      u"GetMyAttendanceApiResponse"_s);
  EXPECT_EQ(mine.data.from, foundation::DateTime::local(2025, 1, 1));
  EXPECT_EQ(mine.data.to, foundation::DateTime::utc(2025, 3, 31, 23, 59, 59));
  EXPECT_EQ(mine.data.attendanceRate, std::optional(0.667));
  ASSERT_EQ(mine.data.entries.size(), 1);
  EXPECT_EQ(mine.data.entries[0].state, u"PRESENT"_s);
}

}  // namespace
}  // namespace halvoren::api
