// The group records read from the server's replies: the viewer's role, the fields left out of a reply, the
// names shown for people, the marks of a roster and a meeting's submitted state.
#include "app/features/groups/domain/attendance_status.h"
#include "app/features/groups/domain/group_chat_link.h"
#include "app/features/groups/domain/group_meeting.h"
#include "app/features/groups/domain/group_member.h"
#include "app/features/groups/domain/group_member_candidate.h"
#include "app/features/groups/domain/group_responsible.h"
#include "app/features/groups/domain/small_group.h"

#include "foundation/json/json.h"
#include "halvoren_api/model/groups_models.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::Json;

Json minimalGroup() {
  return Json::parse(R"({"id": 7, "workspaceId": 1, "name": "Alpha", "attendanceEnabled": true,
      "isCrossChurch": false, "createdAt": "2025-01-01T10:00:00Z", "leaderUserIds": [3, 4],
      "responsibleUserIds": [9], "viewerRole": "LEADER", "reminderOffsetMinutes": 90, "isPinned": true,
      "memberCount": 12})");
}

TEST(SmallGroupTest, ViewerRoleIsReadExactlyAndDecidesEditing) {
  struct Case {
    const char* wire;
    GroupViewerRole role;
    bool canEdit;
  };
  const Case cases[] = {
      {"ADMIN", GroupViewerRole::admin, true},     {"RESPONSIBLE", GroupViewerRole::responsible, true},
      {"LEADER", GroupViewerRole::leader, true},   {"MEMBER", GroupViewerRole::member, false},
      {"leader", GroupViewerRole::unknown, false}, {" LEADER", GroupViewerRole::unknown, false},
      {"OWNER", GroupViewerRole::unknown, false},  {"", GroupViewerRole::unknown, false},
  };
  for (const Case& c : cases) {
    Json json = minimalGroup();
    json["viewerRole"] = c.wire;
    const SmallGroup group = SmallGroup::fromResponse(api::GroupResponse::fromJson(json));
    EXPECT_EQ(group.viewerRole, c.role) << c.wire;
    EXPECT_EQ(group.canEdit(), c.canEdit) << c.wire;
  }
}

TEST(SmallGroupTest, KeysLeftOutOfTheReplyGiveEmptyFalseOrAbsent) {
  const SmallGroup group = SmallGroup::fromResponse(api::GroupResponse::fromJson(minimalGroup()));
  EXPECT_EQ(group.id, 7);
  EXPECT_EQ(group.name, u"Alpha"_s);
  EXPECT_TRUE(group.leaders.isEmpty());
  EXPECT_FALSE(group.reminderEnabled);
  EXPECT_FALSE(group.districtId.has_value());
  EXPECT_FALSE(group.districtName.has_value());
  EXPECT_FALSE(group.viewerIsMember.has_value());
  EXPECT_FALSE(group.dayOfWeek.has_value());
  EXPECT_FALSE(group.archivedAt.has_value());
  EXPECT_EQ(group.leaderUserIds, (QList<qint64>{3, 4}));
  EXPECT_EQ(group.responsibleUserIds, (QList<qint64>{9}));
  EXPECT_EQ(group.reminderOffsetMinutes, 90);
  EXPECT_TRUE(group.isPinned);
  EXPECT_EQ(group.memberCount, 12);
}

TEST(SmallGroupTest, CarriesDistrictLeadersAndScheduleOfAFullReply) {
  Json json = minimalGroup();
  json["district"] = Json::parse(R"({"id": 5, "name": "North"})");
  json["leaders"] =
      Json::parse(R"([{"userId": 3, "firstName": "Anna"}, {"userId": 4, "username": "boris"}])");
  json["reminderEnabled"] = true;
  json["dayOfWeek"] = 3;
  json["meetingTime"] = "19:00";
  json["reminderDayOfWeek"] = 2;
  json["reminderTime"] = "18:00";
  json["viewerIsMember"] = true;
  json["latitude"] = 55.75;
  json["archivedAt"] = "2025-02-01T00:00:00Z";
  const SmallGroup group = SmallGroup::fromResponse(api::GroupResponse::fromJson(json));
  EXPECT_EQ(group.districtId, 5);
  EXPECT_EQ(group.districtName, u"North"_s);
  ASSERT_EQ(group.leaders.size(), 2);
  EXPECT_EQ(group.leaders[0].userId, 3);
  EXPECT_EQ(group.leaders[0].firstName, u"Anna"_s);
  EXPECT_EQ(group.leaders[1].username, u"boris"_s);
  EXPECT_TRUE(group.reminderEnabled);
  EXPECT_EQ(group.dayOfWeek, 3);
  EXPECT_EQ(group.meetingTime, u"19:00"_s);
  EXPECT_EQ(group.reminderDayOfWeek, 2);
  EXPECT_EQ(group.reminderTime, u"18:00"_s);
  EXPECT_EQ(group.viewerIsMember, true);
  EXPECT_EQ(group.latitude, 55.75);
  ASSERT_TRUE(group.archivedAt.has_value());
  EXPECT_EQ(group.archivedAt->toIso8601String(), u"2025-02-01T00:00:00.000Z"_s);
}

TEST(GroupPersonNameTest, MembersAndResponsiblesShareOneRule) {
  struct Case {
    std::optional<QString> first, last, username;
    QString shown;
  };
  const Case cases[] = {
      {u"Anna"_s, u"Petrova"_s, u"anna"_s, u"Anna Petrova"_s},
      {u"  "_s, u"Petrova"_s, std::nullopt, u"Petrova"_s},
      {u"Anna"_s, std::nullopt, std::nullopt, u"Anna"_s},
      {u" Anna"_s, u"Lee "_s, std::nullopt, u" Anna Lee "_s},
      {std::nullopt, u""_s, u"boris"_s, u"@boris"_s},
      {std::nullopt, std::nullopt, u""_s, QString()},
      {std::nullopt, std::nullopt, std::nullopt, QString()},
  };
  for (const Case& c : cases) {
    api::GroupMemberResponse m;
    m.origin = u"MEMBER"_s;
    m.firstName = c.first;
    m.lastName = c.last;
    m.username = c.username;
    EXPECT_EQ(GroupMember::fromResponse(m).displayName(), c.shown);
    api::GroupResponsibleProfileResponse r;
    r.firstName = c.first;
    r.lastName = c.last;
    r.username = c.username;
    EXPECT_EQ(GroupResponsible::fromResponse(r).displayName(), c.shown);
  }
}

TEST(GroupMemberTest, OnlyTheExactGuestWordMakesAnExternalGuest) {
  struct Case {
    QString origin;
    bool guest;
  };
  const Case cases[] = {
      {u"EXTERNAL_GUEST"_s, true}, {u"external_guest"_s, false}, {u"GUEST"_s, false}, {u"MEMBER"_s, false}};
  for (const Case& c : cases) {
    api::GroupMemberResponse m;
    m.origin = c.origin;
    EXPECT_EQ(GroupMember::fromResponse(m).isExternalGuest, c.guest) << c.origin.toStdString();
  }
}

TEST(GroupMemberCandidateTest, DisplayNameLeavesOutBlankParts) {
  struct Case {
    QString first;
    std::optional<QString> last;
    QString shown;
  };
  const Case cases[] = {{u"Anna"_s, u"Lee"_s, u"Anna Lee"_s},
                        {u" "_s, u"Lee"_s, u"Lee"_s},
                        {u"Anna"_s, std::nullopt, u"Anna"_s},
                        {u""_s, u"  "_s, QString()}};
  for (const Case& c : cases) {
    api::GroupMemberCandidateResponse reply;
    reply.firstName = c.first;
    reply.lastName = c.last;
    reply.membershipStatus = u"MEMBER"_s;
    EXPECT_EQ(GroupMemberCandidate::fromResponse(reply).displayName(), c.shown);
  }
}

TEST(AttendanceStatusTest, RosterMarksAreTrimmedAndUpperCased) {
  struct Case {
    std::optional<QString> wire;
    std::optional<AttendanceStatus> status;
  };
  const Case cases[] = {
      {u"PRESENT"_s, AttendanceStatus::present},
      {u" late "_s, AttendanceStatus::late},
      {u"Excused"_s, AttendanceStatus::excused},
      {u"absent\n"_s, AttendanceStatus::absent},
      {u"PRESENTLY"_s, std::nullopt},
      {u"NOT_MARKED"_s, std::nullopt},
      {u""_s, std::nullopt},
      {std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    api::MeetingRosterEntryResponse reply;
    reply.status = c.wire;
    EXPECT_EQ(MeetingRosterEntry::fromResponse(reply).status, c.status)
        << c.wire.value_or(u"<none>"_s).toStdString();
  }
  for (const AttendanceStatus s : {AttendanceStatus::present, AttendanceStatus::late,
                                   AttendanceStatus::excused, AttendanceStatus::absent})
    EXPECT_EQ(parseAttendanceStatus(toWire(s)), s);
}

TEST(GroupMeetingTest, SubmittedIsTheTrimmedUpperCasedWord) {
  struct Case {
    QString status;
    bool submitted;
  };
  const Case cases[] = {{u"SUBMITTED"_s, true},
                        {u" submitted"_s, true},
                        {u"PENDING"_s, false},
                        {u"SUBMIT"_s, false},
                        {u""_s, false}};
  for (const Case& c : cases) {
    api::MeetingResponse reply;
    reply.status = c.status;
    EXPECT_EQ(GroupMeeting::fromResponse(reply).isSubmitted(), c.submitted) << c.status.toStdString();
  }
}

TEST(MeetingRosterEntryTest, DisplayNameFallsBackToTheUsernameWithoutAt) {
  struct Case {
    std::optional<QString> first, last, username;
    QString shown;
  };
  const Case cases[] = {{u"Anna"_s, u"Lee"_s, u"a"_s, u"Anna Lee"_s},
                        {std::nullopt, u"Lee"_s, std::nullopt, u"Lee"_s},
                        {u" "_s, std::nullopt, u"anna"_s, u"anna"_s},
                        {std::nullopt, std::nullopt, std::nullopt, QString()}};
  for (const Case& c : cases) {
    api::MeetingRosterEntryResponse reply;
    reply.firstName = c.first;
    reply.lastName = c.last;
    reply.username = c.username;
    EXPECT_EQ(MeetingRosterEntry::fromResponse(reply).displayName(), c.shown);
  }
}

TEST(MeetingSurveyDetailTest, KeepsTheRosterInReplyOrder) {
  const Json json =
      Json::parse(R"({"meeting": {"id": 11, "groupId": 7, "scheduledDate": "2025-03-05T19:00:00Z",
      "guestCount": 2, "status": "PENDING"}, "roster": [{"userId": 5, "isLeader": true, "status": "PRESENT"},
      {"userId": 3, "isLeader": false}]})");
  const MeetingSurveyDetail detail =
      MeetingSurveyDetail::fromResponse(api::MeetingDetailResponse::fromJson(json));
  EXPECT_EQ(detail.meeting.id, 11);
  EXPECT_EQ(detail.meeting.guestCount, 2);
  ASSERT_EQ(detail.roster.size(), 2);
  EXPECT_EQ(detail.roster[0].userId, 5);
  EXPECT_EQ(detail.roster[0].status, AttendanceStatus::present);
  EXPECT_EQ(detail.roster[1].userId, 3);
  EXPECT_FALSE(detail.roster[1].status.has_value());
}

TEST(GroupChatLinkTest, ChatIdIsAbsentUntilTheChatIsReady) {
  const Json json = Json::parse(R"({"id": 40, "groupId": 7, "title": "Main", "isDefault": true,
      "createdAt": "2025-01-01T00:00:00Z"})");
  const GroupChatLink link = GroupChatLink::fromResponse(api::GroupChatResponse::fromJson(json));
  EXPECT_EQ(link.id, 40);
  EXPECT_EQ(link.groupId, 7);
  EXPECT_EQ(link.title, u"Main"_s);
  EXPECT_TRUE(link.isDefault);
  EXPECT_FALSE(link.chatId.has_value());
  EXPECT_FALSE(link.archivedAt.has_value());
  EXPECT_FALSE(link.viewerIsParticipant.has_value());
}

}  // namespace
}  // namespace halvoren
