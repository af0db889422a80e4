// The fields a team's record reads from any team reply, seen through a reply and a record of a feature of
// its own: every shared field crosses, the leaders keep their order and a record read twice keeps no
// leaders of the first reply.
#include "app/core/teams/form/team_reply_fields.h"

#include "halvoren_api/model/groups_models.h"

#include "foundation/time/date_time.h"

#include <gtest/gtest.h>

#include <QtCore/QList>

#include <optional>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

struct BandReply {
  qint64 id = 0;
  QString name;
  QString viewerRole;
  bool attendanceEnabled = false;
  bool isCrossChurch = false;
  bool isPinned = false;
  qint64 memberCount = 0;
  QList<qint64> leaderUserIds;
  QList<qint64> responsibleUserIds;
  std::optional<QList<api::GroupPersonSummary>> leaders;
  std::optional<QString> description;
  std::optional<foundation::DateTime> archivedAt;
};

struct Band {
  qint64 id = 0;
  QString name;
  TeamViewerRole viewerRole = TeamViewerRole::unknown;
  bool attendanceEnabled = false;
  bool isCrossChurch = false;
  bool isPinned = false;
  qint64 memberCount = 0;
  QList<qint64> leaderUserIds;
  QList<qint64> responsibleUserIds;
  QList<TeamLeaderProfile> leaders;
  std::optional<QString> description;
  std::optional<foundation::DateTime> archivedAt;
};

api::GroupPersonSummary person(qint64 id, std::optional<QString> first, std::optional<QString> username) {
  api::GroupPersonSummary summary;
  summary.userId = id;
  summary.firstName = std::move(first);
  summary.username = std::move(username);
  summary.avatarUrl = u"https://a.example/"_s + QString::number(id);
  return summary;
}

TEST(TeamReplyFieldsTest, EverySharedFieldCrosses) {
  BandReply reply;
  reply.id = 7;
  reply.name = u"Alpha"_s;
  reply.viewerRole = u"RESPONSIBLE"_s;
  reply.attendanceEnabled = true;
  reply.isCrossChurch = true;
  reply.isPinned = true;
  reply.memberCount = 12;
  reply.leaderUserIds = {3, 1};
  reply.responsibleUserIds = {5};
  reply.leaders =
      QList<api::GroupPersonSummary>{person(3, u"Zoe"_s, std::nullopt), person(1, std::nullopt, u"al"_s)};
  reply.description = u"Sundays"_s;
  reply.archivedAt = foundation::DateTime::utc(2026, 3, 1);

  Band band;
  readTeamReply(band, reply);
  EXPECT_EQ(band.id, 7);
  EXPECT_EQ(band.name, u"Alpha"_s);
  EXPECT_EQ(band.viewerRole, TeamViewerRole::responsible);
  EXPECT_TRUE(band.attendanceEnabled);
  EXPECT_TRUE(band.isCrossChurch);
  EXPECT_TRUE(band.isPinned);
  EXPECT_EQ(band.memberCount, 12);
  EXPECT_EQ(band.leaderUserIds, (QList<qint64>{3, 1}));
  EXPECT_EQ(band.responsibleUserIds, (QList<qint64>{5}));
  EXPECT_EQ(band.description, u"Sundays"_s);
  EXPECT_EQ(band.archivedAt, reply.archivedAt);
  ASSERT_EQ(band.leaders.size(), 2);
  EXPECT_EQ(band.leaders[0],
            (TeamLeaderProfile{.userId = 3, .firstName = u"Zoe"_s, .avatarUrl = u"https://a.example/3"_s}));
  EXPECT_EQ(band.leaders[1].userId, 1);
  EXPECT_EQ(band.leaders[1].displayName(), u"al"_s);

  reply.leaders.reset();
  readTeamReply(band, reply);
  EXPECT_TRUE(band.leaders.isEmpty());
}

TEST(TeamReplyFieldsTest, AdminsResponsiblesAndLeadersMayEdit) {
  EXPECT_TRUE(teamViewerMayEdit(TeamViewerRole::admin));
  EXPECT_TRUE(teamViewerMayEdit(TeamViewerRole::responsible));
  EXPECT_TRUE(teamViewerMayEdit(TeamViewerRole::leader));
  EXPECT_FALSE(teamViewerMayEdit(TeamViewerRole::member));
  EXPECT_FALSE(teamViewerMayEdit(TeamViewerRole::unknown));
}

}  // namespace
}  // namespace halvoren
