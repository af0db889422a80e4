// A ministry read from its reply: the viewer's role and who may edit, the leaders it shows, and the three
// ways people's names are shown; the failure's text form.
#include "app/features/ministries/domain/ministries_exception.h"
#include "app/features/ministries/domain/ministry.h"
#include "app/features/ministries/domain/ministry_chat_link.h"
#include "app/features/ministries/domain/ministry_people.h"

#include "foundation/json/json.h"
#include "halvoren_api/model/ministries_models.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::Json;
using namespace Qt::StringLiterals;

Json ministryJson() {
  return {{"id", 4},
          {"workspaceId", 1},
          {"name", "Worship"},
          {"attendanceEnabled", true},
          {"isCrossChurch", false},
          {"createdAt", "2025-01-01T10:00:00Z"},
          {"leaderUserIds", Json::array({3})},
          {"responsibleUserIds", Json::array({8})},
          {"viewerRole", "LEADER"},
          {"isPinned", true},
          {"memberCount", 12}};
}

TEST(MinistryTest, TheViewerRoleIsReadExactlyAndDecidesWhoMayEdit) {
  struct Case {
    const char* wire;
    MinistryViewerRole role;
    bool canEdit;
  };
  const Case cases[] = {
      {"ADMIN", MinistryViewerRole::admin, true},     {"RESPONSIBLE", MinistryViewerRole::responsible, true},
      {"LEADER", MinistryViewerRole::leader, true},   {"MEMBER", MinistryViewerRole::member, false},
      {"leader", MinistryViewerRole::unknown, false}, {"OWNER", MinistryViewerRole::unknown, false},
      {"", MinistryViewerRole::unknown, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wire);
    Json reply = ministryJson();
    reply["viewerRole"] = c.wire;
    const Ministry ministry = Ministry::fromResponse(api::MinistryResponse::fromJson(reply));
    EXPECT_EQ(ministry.viewerRole, c.role);
    EXPECT_EQ(ministry.canEdit(), c.canEdit);
  }
}

TEST(MinistryTest, ReadsTheFieldsItKeepsAndAnEmptyLeadersListWhenTheReplyHasNone) {
  Ministry plain = Ministry::fromResponse(api::MinistryResponse::fromJson(ministryJson()));
  EXPECT_EQ(plain.id, 4);
  EXPECT_EQ(plain.workspaceId, 1);
  EXPECT_TRUE(plain.isPinned);
  EXPECT_EQ(plain.memberCount, 12);
  EXPECT_EQ(plain.responsibleUserIds, QList<qint64>{8});
  EXPECT_TRUE(plain.leaders.isEmpty());
  EXPECT_FALSE(plain.parentId.has_value());
  EXPECT_FALSE(plain.archivedAt.has_value());

  Json full = ministryJson();
  full["parentId"] = 2;
  full["description"] = "Sunday team";
  full["archivedAt"] = "2025-02-01T00:00:00Z";
  full["leaders"] = Json::array({{{"userId", 3}, {"firstName", "Anna"}, {"username", "anna"}}});
  const Ministry rich = Ministry::fromResponse(api::MinistryResponse::fromJson(full));
  EXPECT_EQ(rich.parentId, 2);
  EXPECT_EQ(rich.description, u"Sunday team"_s);
  ASSERT_TRUE(rich.archivedAt.has_value());
  ASSERT_EQ(rich.leaders.size(), 1);
  EXPECT_EQ(rich.leaders[0].userId, 3);
  EXPECT_EQ(rich.leaders[0].firstName, u"Anna"_s);
}

TEST(MinistryPeopleTest, NamesAreShownByEachKindsOwnRule) {
  struct Case {
    const char* what;
    std::optional<QString> first;
    std::optional<QString> last;
    std::optional<QString> username;
    QString member;  // also a responsible's
    QString leader;
    QString candidate;
  };
  const std::optional<QString> none;
  const Case cases[] = {
      {"both names", u"Anna"_s, u"Lee"_s, u"anna"_s, u"Anna Lee"_s, u"Anna Lee"_s, u"Anna Lee"_s},
      {"no names", none, none, u"anna"_s, u"@anna"_s, u"anna"_s, u""_s},
      {"a blank first name", u"   "_s, u"Lee"_s, u"anna"_s, u"Lee"_s, u"Lee"_s, u"Lee"_s},
      {"untrimmed parts", u" Anna"_s, u"Lee "_s, none, u" Anna Lee "_s, u"Anna Lee"_s, u" Anna Lee "_s},
      {"an empty username", none, none, u""_s, u""_s, u""_s, u""_s},
      {"nothing at all", none, none, none, u""_s, u""_s, u""_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const MinistryMember member{
        .userId = 1, .firstName = c.first, .lastName = c.last, .username = c.username};
    const MinistryResponsible responsible{
        .userId = 1, .firstName = c.first, .lastName = c.last, .username = c.username};
    const MinistryLeaderProfile leader{
        .userId = 1, .firstName = c.first, .lastName = c.last, .username = c.username};
    const MinistryMemberCandidate candidate{
        .userId = 1, .firstName = c.first.value_or(QString()), .lastName = c.last};
    EXPECT_EQ(member.displayName(), c.member);
    EXPECT_EQ(responsible.displayName(), c.member);
    EXPECT_EQ(leader.displayName(), c.leader);
    EXPECT_EQ(candidate.displayName(), c.candidate);
  }
}

TEST(MinistryPeopleTest, AnExternalGuestIsExactlyTheOriginExternalGuest) {
  for (const auto& [origin, guest] : {std::pair{"EXTERNAL_GUEST", true}, std::pair{"external_guest", false},
                                      std::pair{"WORKSPACE", false}}) {
    const Json reply = {{"userId", 5}, {"isLeader", false}, {"origin", origin}};
    EXPECT_EQ(MinistryMember::fromResponse(api::MinistryMemberResponse::fromJson(reply)).isExternalGuest,
              guest)
        << origin;
  }
}

TEST(MinistryChatLinkTest, ALinkIsPendingOnlyWithNeitherAChatNorAnArchiveTime) {
  const foundation::DateTime archived = foundation::DateTime::fromMillisecondsSinceEpoch(1, true);
  EXPECT_TRUE((MinistryChatLink{.id = 1}).isPending());
  EXPECT_FALSE((MinistryChatLink{.id = 1, .chatId = 9}).isPending());
  EXPECT_FALSE((MinistryChatLink{.id = 1, .archivedAt = archived}).isPending());
}

TEST(MinistriesExceptionTest, TextForm) {
  EXPECT_EQ(MinistriesException(MinistriesErrorReason::parentCycle, u"Loop"_s).toString(),
            u"MinistriesException(MinistriesErrorReason.parentCycle): Loop"_s);
  EXPECT_EQ(MinistriesException(MinistriesErrorReason::unknown).toString(),
            u"MinistriesException(MinistriesErrorReason.unknown): "_s);
  EXPECT_FALSE(MinistriesException(MinistriesErrorReason::unknown).message().has_value());
}

}  // namespace
}  // namespace halvoren
