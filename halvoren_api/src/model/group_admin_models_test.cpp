// The group administration models, read and written by class name through the type registry: districts with
// their cursor pages, seasons, the season board and group plans, attendance surveys, a person's groups and
// ministries, group history and responsibles, and group chat administration.
#include "halvoren_api/model/group_admin_models.h"
#include "foundation/json/json.h"
#include "foundation/time/time_testing.h"
#include "halvoren_api/src/model/model_testing.h"
#include "halvoren_api/src/model/registry_model_testing.h"

#include <string>

#include <gtest/gtest.h>

namespace halvoren::api {
namespace {

using foundation::Json;
using testing::NamedModelCase;

using testing::codecs;
using testing::envelope;
using testing::kPage;
using testing::replaced;
using testing::written;

class GroupAdminModelsTest : public ::testing::Test {
 protected:
  // Dates without a time of day are local midnight; pin the zone so they mean one instant.
  foundation::ScopedTimeZone zone_{"Europe/Berlin"};
};

TEST_F(GroupAdminModelsTest, DistrictsSeasonsAndTheBoard) {
  const std::string district = R"({"id":1,"workspaceId":2,"name":"North","leaderUserIds":[],"leaders":[],)"
                               R"("groupCount":0,"createdAt":"2024-05-01T10:00:00.000Z"})";
  const std::string season = R"({"id":1,"workspaceId":2,"name":"Fall","status":"SOMETHING_NEW",)"
                             R"("createdAt":"2024-05-01T10:00:00.000Z"})";
  const std::string cursor = R"(,"pagination":{"cursor":"c2","hasMore":true,"page":1})";
  const NamedModelCase cases[] = {
      {"a district without a chat keeps its empty lists",
       {"DistrictResponse", replaced(district, "}", R"(,"chatId":null})"), district}},
      {"a district lacking its leaders and creation time",
       {"DistrictResponse",
        replaced(replaced(district, R"("leaders":[],)", ""), R"(,"createdAt":"2024-05-01T10:00:00.000Z")",
                 ""),
        nullptr, "DistrictResponse", "leaders", "Required keys are missing: leaders, createdAt."}},
      {"a new district with its name only", {"CreateDistrictRequest", R"({"name":"n"})", R"({"name":"n"})"}},
      {"an empty district change", {"UpdateDistrictRequest", "{}", "{}"}},
      {"group ids given null",
       {"AddDistrictGroupsRequest", R"({"groupIds":null})", nullptr, "AddDistrictGroupsRequest", "groupIds",
        "Expected an array, but got null."}},
      {"districts need their cursor page",
       {"ListDistrictsApiResponse", envelope("[]"), nullptr, "ListDistrictsApiResponse", "pagination",
        "Required keys are missing: pagination."}},
      {"districts with their cursor page",
       {"ListDistrictsApiResponse", envelope("[]", cursor), written("[]", cursor)}},
      {"one district ignores a page",
       {"GetDistrictApiResponse", envelope(district, kPage), written(district)}},
      {"a season keeps a status never seen", {"SeasonResponse", season, season}},
      {"a season start alone is local midnight, its end may come first",
       {"SeasonResponse",
        replaced(season, "}", R"(,"endsOn":"2024-01-01","startsOn":"2024-09-01","closingGroupCount":-1})"),
        R"({"id":1,"workspaceId":2,"name":"Fall","startsOn":"2024-09-01T00:00:00.000",)"
        R"("endsOn":"2024-01-01T00:00:00.000","status":"SOMETHING_NEW","closingGroupCount":-1,)"
        R"("createdAt":"2024-05-01T10:00:00.000Z"})"}},
      {"a season created without its name",
       {"CreateSeasonRequest", "{}", nullptr, "CreateSeasonRequest", "name",
        "Required keys are missing: name."}},
      {"a closed season read with launched groups",
       {"CloseSeasonResultResponse", R"({"season":)" + season + R"(,"launched":[],"failed":[]})", nullptr,
        "CloseSeasonResultResponse", "closed", "Required keys are missing: closed."}},
      {"a failure without its code",
       {"LaunchSeasonResultResponse",
        R"({"season":)" + season + R"(,"launched":[],"failed":[{"groupId":1,"name":"g"}]})", nullptr,
        "SeasonGroupFailure", "errorCode", "Required keys are missing: errorCode."}},
      {"a launched group that is no object",
       {"LaunchSeasonResultResponse", R"({"season":)" + season + R"(,"launched":[7],"failed":[]})", nullptr,
        "LaunchSeasonResultResponse", "launched", "Expected an object, but got a number."}},
      {"a board whose season lacks its creation time",
       {"SeasonBoardResponse",
        R"({"season":)" + replaced(season, R"(,"createdAt":"2024-05-01T10:00:00.000Z")", "") +
            R"(,"existingGroups":[],"plannedGroups":[]})",
        nullptr, "SeasonResponse", "createdAt", "Required keys are missing: createdAt."}},
      {"a plan without its decision time",
       {"SeasonGroupPlanResponse", R"({"decision":"MAYBE","groupId":2,"seasonId":1,"decidedAt":null})",
        R"({"seasonId":1,"groupId":2,"decision":"MAYBE"})"}},
      {"a planned member reply needs its role",
       {"PlannedMemberResponse", R"({"personId":1,"hasAccount":true})", nullptr, "PlannedMemberResponse",
        "role", "Required keys are missing: role."}},
      {"a planned member input without a role",
       {"PlannedMemberInput", R"({"personId":1})", R"({"personId":1})"}},
      {"a plan from a group without its guest count",
       {"PlanSeasonGroupFromGroupApiResponse",
        envelope(R"({"group":{},"plannedMemberCount":0,"skippedNoCard":0})"), nullptr,
        "PlannedGroupFromGroupResponse", "skippedCrossOrgGuests"}},
  };
  testing::expectNamedModelCases(codecs(), cases);
}

TEST_F(GroupAdminModelsTest, AttendanceCollectivesHistoryAndChats) {
  const std::string person =
      R"({"userId":1,"isLeader":false,"eligibleCount":2,"attendedCount":1,"excusedCount":0,"marks":[]})";
  const NamedModelCase cases[] = {
      {"a person of the summary with its six required keys",
       {"AttendanceSummaryPersonResponse", person, person}},
      {"a whole rate is a real",
       {"AttendanceSummaryPersonResponse", replaced(person, "}", R"(,"attendanceRate":1})"),
        replaced(person, R"(,"marks")", R"(,"attendanceRate":1.0,"marks")")}},
      {"a summary date alone is local midnight",
       {"MyAttendanceEntryResponse", R"({"meetingId":1,"scheduledDate":"2024-05-02","state":"NEW"})",
        R"({"meetingId":1,"scheduledDate":"2024-05-02T00:00:00.000","state":"NEW"})"}},
      {"an attendance flag as a number",
       {"AttendanceEntryRequest", R"({"userId":1,"present":1})", nullptr, "AttendanceEntryRequest", "present",
        "Expected a boolean, but got a number."}},
      {"an attendance entry in order",
       {"AttendanceEntryRequest", R"({"present":true,"userId":1})", R"({"userId":1,"present":true})"}},
      {"a leader with a user only",
       {"CollectiveLeaderResponse", R"({"userId":1,"name":null})", R"({"userId":1})"}},
      {"a collective without responsibles",
       {"CollectiveResponse", R"({"id":1,"name":"n","leaders":[]})", nullptr, "CollectiveResponse",
        "responsibles", "Required keys are missing: responsibles."}},
      {"a history entry still open keeps archived false",
       {"PersonGroupHistoryEntryResponse",
        R"({"groupId":1,"groupName":"g","role":"whatever","joinedAt":"2024-05-01T10:00:00Z","leftAt":null,"groupArchived":false})",
        R"({"groupId":1,"groupName":"g","role":"whatever","joinedAt":"2024-05-01T10:00:00.000Z","groupArchived":false})"}},
      {"a leaving time that is no date",
       {"PersonGroupHistoryEntryResponse",
        R"({"groupId":1,"groupName":"g","role":"r","joinedAt":"2024-05-01T10:00:00Z","leftAt":"later","groupArchived":true})",
        nullptr, "PersonGroupHistoryEntryResponse", "leftAt", "Invalid date format"}},
      {"a chat participant with its three required keys",
       {"GroupChatParticipantResponse",
        R"({"joinedAt":"2024-05-01T10:00:00Z","role":"ANY","userId":1,"username":null})",
        R"({"userId":1,"role":"ANY","joinedAt":"2024-05-01T10:00:00.000Z"})"}},
      {"a chat change with its description only",
       {"UpdateGroupChatRequest", R"({"description":"d"})", R"({"description":"d"})"}},
      {"chat participants ignore a page",
       {"ListGroupChatParticipantsApiResponse", envelope("[]", kPage), written("[]")}},
  };
  testing::expectNamedModelCases(codecs(), cases);
}

// Lists compare by value: two reads of the same board are equal; a different order is not.
TEST_F(GroupAdminModelsTest, ListsCompareByValue) {
  const auto members = [](const char* json) { return SetPlannedMembersRequest::fromJson(Json::parse(json)); };
  const char* two = R"({"members":[{"personId":1},{"personId":2,"role":"LEADER"}]})";
  EXPECT_EQ(members(two), members(two));
  EXPECT_EQ(qHash(members(two)), qHash(members(two)));
  EXPECT_NE(members(two), members(R"({"members":[{"personId":2,"role":"LEADER"},{"personId":1}]})"));
}

}  // namespace
}  // namespace halvoren::api
