// ctest-label: realtime (the local database answers from its own thread)
// The groups cache against a scripted server: the team listing's tests (team_listing_test_support.h) over
// groups, which also ask for no planned groups; the order and fields of the cached groups; and the requests
// and results of the other operations.
#include "app/features/groups/data/groups_repository.h"

#include "app/core/storage/db/daos/groups/groups_providers.h"
#include "app/core/storage/db/daos/groups/small_groups_dao.h"
#include "app/core/teams/data/team_listing_test_support.h"
#include "app/features/groups/domain/groups_exception.h"

#include "halvoren_api/model/groups_models.h"

#include <gtest/gtest.h>

#include <QtCore/QUrlQuery>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using testing::envelopeReply;
using namespace Qt::StringLiterals;

Json groupJson(qint64 id, const QString& name, bool pinned = false) {
  return {{"id", id},
          {"workspaceId", 1},
          {"name", name.toStdString()},
          {"attendanceEnabled", true},
          {"isCrossChurch", false},
          {"createdAt", "2025-01-01T10:00:00Z"},
          {"leaderUserIds", Json::array({3})},
          {"responsibleUserIds", Json::array()},
          {"viewerRole", "LEADER"},
          {"reminderOffsetMinutes", 90},
          {"isPinned", pinned},
          {"memberCount", 4}};
}

struct GroupsListing {
  using Repository = GroupsRepository;
  using Record = SmallGroup;
  using Row = AppSmallGroupsCompanion;
  using Reply = api::GroupResponse;
  using Exception = GroupsException;
  using Reason = GroupsErrorReason;
  static inline const QString request = u"GET /api/v1/groups"_s;
  static inline const QString listingKey = u"groups:listing:1"_s;
  static constexpr Reason unreadable = Reason::unknown;

  static std::shared_ptr<Repository> repository(foundation::ProviderContainer& c) {
    return c.read(groupsRepositoryProvider);
  }
  static std::shared_ptr<SmallGroupsDao> dao(foundation::ProviderContainer& c) {
    return c.read(smallGroupsDaoProvider);
  }
  static Json json(qint64 id, const QString& name, bool pinned) { return groupJson(id, name, pinned); }
  static TeamRefusalCase<Reason> refusal() {
    return {"a refusal on page 1 is mapped", 403, nullptr, Reason::forbidden};
  }
  // Planned groups are not listed.
  static void expectFirstPage(const QUrlQuery& query) {
    EXPECT_EQ(query.queryItemValue(u"includePlanned"_s), u"false"_s);
  }
  static constexpr const char* lastLeaderCode = "GROUP.LAST_LEADER";
  static std::vector<TeamOperationCase<Repository>> refusableOperations() {
    return {
        {"removeMember", [](GroupsRepository& r) { return r.removeMember(7, 3); }},
        {"pinGroup", [](GroupsRepository& r) { return r.pinGroup(7); }},
        {"deleteMeeting", [](GroupsRepository& r) { return r.deleteMeeting(7, 11); }},
        {"addLeader", [](GroupsRepository& r) { return r.addLeader(7, 3); }},
    };
  }
  static QCoro::Task<> getRecord(Repository& r, qint64 id) { co_await r.getGroup(id); }
};

INSTANTIATE_TYPED_TEST_SUITE_P(GroupsListing, TeamListingTest, ::testing::Types<GroupsListing>);

using GroupsRepositoryTest = TeamListingTest<GroupsListing>;

TEST_F(GroupsRepositoryTest, WatchOrdersPinnedFirstThenByNameAndKeepsEveryField) {
  auto dao = container->read(smallGroupsDaoProvider);
  Json full = groupJson(4, u"delta"_s);
  full["district"] = {{"id", 2}, {"name", "North"}};
  full["meetingTime"] = "19:00";
  const QList<AppSmallGroupsCompanion> rows = {
      GroupsRepository::rowOf(u"1"_s, api::GroupResponse::fromJson(groupJson(1, u"Charlie"_s)), 1),
      GroupsRepository::rowOf(u"1"_s, api::GroupResponse::fromJson(groupJson(2, u"bravo"_s, true)), 1),
      GroupsRepository::rowOf(u"1"_s, api::GroupResponse::fromJson(groupJson(3, u"alpha"_s)), 1),
      GroupsRepository::rowOf(u"1"_s, api::GroupResponse::fromJson(full), 1),
  };
  run([&]() -> QCoro::Task<> { co_await dao->reconcile(u"1"_s, rows, dao->ticket()); });
  const QList<SmallGroup> groups = cached();
  QList<qint64> ids;
  for (const SmallGroup& g : groups) ids.append(g.id);
  EXPECT_EQ(ids, (QList<qint64>{2, 3, 1, 4}));
  EXPECT_EQ(groups[3].districtName, u"North"_s);
  EXPECT_EQ(groups[3].meetingTime, u"19:00"_s);
}

TEST_F(GroupsRepositoryTest, AddMembersSendsEachIdOnceAndAnswersTheAddedOnes) {
  unexpected = envelopeReply({{"addedUserIds", Json::array({5})}});
  const QList<qint64> asked{5, 5, 7};
  const QList<qint64> added =
      run([&]() -> QCoro::Task<QList<qint64>> { co_return co_await repository->addMembers(7, asked); });
  EXPECT_EQ(added, (QList<qint64>{5}));
  ASSERT_EQ(transport->requests().size(), 1);
  EXPECT_EQ(requestPaths().first(), u"POST /api/v1/groups/7/members"_s);
  EXPECT_EQ(requestBody(0), (Json{{"userIds", Json::array({5, 7})}}));
}

TEST_F(GroupsRepositoryTest, SurveyAndMeetingRequests) {
  unexpected = envelopeReply({{"id", 11},
                              {"groupId", 7},
                              {"scheduledDate", "2025-03-05T19:00:00Z"},
                              {"guestCount", 0},
                              {"status", "SUBMITTED"}});
  const QList<GroupSurveyMark> marks{{5, AttendanceStatus::late}, {3, AttendanceStatus::present}};
  const GroupMeeting submitted = run([&]() -> QCoro::Task<GroupMeeting> {
    co_return co_await repository->submitSurvey(7, 11, true, 2, marks, std::nullopt);
  });
  EXPECT_TRUE(submitted.isSubmitted());
  EXPECT_EQ(requestPaths().last(), u"POST /api/v1/groups/7/meetings/11/survey"_s);
  EXPECT_EQ(requestBody(0), (Json{{"didMeet", true},
                                  {"guestCount", 2},
                                  {"attendance", Json::array({{{"userId", 5}, {"status", "LATE"}},
                                                              {{"userId", 3}, {"status", "PRESENT"}}})}}));
  run([&]() -> QCoro::Task<> { co_await repository->createMeeting(7, QDate(2025, 3, 3)); });
  const auto& created = transport->requests().last();
  EXPECT_EQ(created.url.path(), u"/api/v1/groups/7/meetings"_s);
  EXPECT_EQ(QUrlQuery(created.url).queryItemValue(u"date"_s), u"2025-03-03"_s);
  EXPECT_FALSE(created.hasBody());
}

}  // namespace
}  // namespace halvoren
