// ctest-label: realtime (the local database answers from its own thread)
// The groups cache against a scripted server: how many pages a sync reads, which cached groups it keeps when the
// listing is cut short or fails, that a reply it cannot read is a server fault, that a sync finished after a
// workspace switch writes nothing; and the requests and results of the other operations.
#include "app/features/groups/data/groups_repository.h"

#include "app/core/offline/sync_failure.h"
#include "app/core/session/session_test_support.h"
#include "app/core/storage/db/daos/groups/groups_providers.h"
#include "app/core/storage/db/daos/groups/small_groups_dao.h"
#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/core/storage/db/daos/kv/kv_providers.h"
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

FakeReply pageReply(const Json& items, bool hasMore, std::optional<QString> cursor) {
  Json pagination = {{"hasMore", hasMore}};
  if (cursor) pagination["cursor"] = cursor->toStdString();
  return FakeReply::json(200, {{"success", true},
                               {"data", items},
                               {"error", nullptr},
                               {"meta", {{"requestId", "rq"}}},
                               {"pagination", pagination}});
}

class GroupsRepositoryTest : public testing::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    sessionController()->setState(AuthState::authenticated(u"1"_s));
    transport->setResponder([this](const foundation::TransportRequest& r) { return answer(r); });
    repository = container->read(groupsRepositoryProvider);
  }

  // A server of `serverGroups` groups named "Fresh <id>", 100 a page, the cursor being the next offset.
  FakeReply answer(const foundation::TransportRequest& r) {
    const QString key = QString::fromLatin1(r.method) + u' ' + r.url.path();
    if (key != u"GET /api/v1/groups"_s) return unexpected ? *unexpected : errorReply(404, "NOT_FOUND");
    ++listRequests;
    if (onPage) onPage(listRequests);
    if (failingPage == listRequests) return *failure;
    const QUrlQuery query(r.url);
    const int offset = query.hasQueryItem(u"cursor"_s) ? query.queryItemValue(u"cursor"_s).toInt() : 0;
    Json items = Json::array();
    for (int id = offset + 1; id <= std::min(serverGroups, offset + 100); ++id)
      items.push_back(groupJson(id, u"Fresh %1"_s.arg(id)));
    const bool more = offset + 100 < serverGroups;
    return pageReply(items, more,
                     more && !dropCursor ? std::optional(QString::number(offset + 100)) : std::nullopt);
  }

  // Rows of groups 1..count in `workspace`, named "Old <id>".
  void seed(int count, const QString& workspace = u"1"_s) {
    QList<AppSmallGroupsCompanion> rows;
    for (int id = 1; id <= count; ++id) {
      rows.append(GroupsRepository::rowOf(
          workspace, api::GroupResponse::fromJson(groupJson(id, u"Old %1"_s.arg(id))), 1));
    }
    auto dao = container->read(smallGroupsDaoProvider);
    run([&]() -> QCoro::Task<> { co_await dao->reconcile(workspace, rows); });
  }

  QList<SmallGroup> cached(const QString& workspace = u"1"_s) {
    return run(
        [&]() -> QCoro::Task<QList<SmallGroup>> { co_return co_await repository->watch(workspace).first(); });
  }

  // Drops where a capped listing would go on.
  void forgetListing() {
    auto kv = container->read(kvDaoProvider);
    run([&]() -> QCoro::Task<> { co_await kv->remove(u"groups:listing:1"_s); });
  }

  std::exception_ptr syncFailure() {
    try {
      run([&]() -> QCoro::Task<> { co_await repository->sync(u"1"_s); });
    } catch (...) {
      return std::current_exception();
    }
    return nullptr;
  }

  static int countNamed(const QList<SmallGroup>& groups, const QString& prefix) {
    return static_cast<int>(std::count_if(groups.begin(), groups.end(),
                                          [&](const SmallGroup& g) { return g.name.startsWith(prefix); }));
  }

  std::shared_ptr<GroupsRepository> repository;
  int serverGroups = 0;
  int listRequests = 0;
  bool dropCursor = false;
  int failingPage = 0;
  std::optional<FakeReply> failure;
  std::optional<FakeReply> unexpected;
  std::function<void(int)> onPage;
};

TEST_F(GroupsRepositoryTest, ASyncReadsAtMostFivePagesAndOnlyACompleteListingRemovesGroups) {
  struct Case {
    const char* what;
    int seeded;
    int server;
    bool dropCursor;
    int requests;
    int fresh;
    int old;
  };
  const Case cases[] = {
      {"no groups: one request, every cached group removed", 30, 0, false, 1, 0, 0},
      {"250 groups follow the cursors", 0, 250, false, 3, 250, 0},
      {"a group the server no longer lists is removed", 260, 250, false, 3, 250, 0},
      {"700 groups: five pages, the other 200 kept", 700, 700, false, 5, 500, 200},
      {"a lost cursor ends the sync and removes nothing", 150, 250, true, 1, 100, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    seed(0);
    seed(c.seeded);
    forgetListing();  // each case is a church of its own
    serverGroups = c.server;
    dropCursor = c.dropCursor;
    listRequests = 0;
    EXPECT_FALSE(syncFailure());
    EXPECT_EQ(listRequests, c.requests);
    const QList<SmallGroup> groups = cached();
    EXPECT_EQ(countNamed(groups, u"Fresh"_s), c.fresh);
    EXPECT_EQ(countNamed(groups, u"Old"_s), c.old);
  }
}

// Above the cap the listing goes on where the last sync stopped, and the sync that reaches its end removes the
// groups that none of its passes listed; the next sync starts over.
TEST_F(GroupsRepositoryTest, AListingAboveTheCapGoesOnInTheNextSyncAndThenRemovesWhatLeft) {
  seed(760);
  serverGroups = 700;
  EXPECT_FALSE(syncFailure());
  EXPECT_EQ(countNamed(cached(), u"Old"_s), 260) << "a cut-short listing removes nothing";

  serverGroups = 650;  // 651..700 left meanwhile
  const qsizetype before = transport->requests().size();
  EXPECT_FALSE(syncFailure());
  ASSERT_GT(transport->requests().size(), before);
  EXPECT_EQ(QUrlQuery(transport->requests()[before].url).queryItemValue(u"cursor"_s), u"500"_s);
  EXPECT_EQ(transport->requests().size() - before, 2);
  const QList<SmallGroup> groups = cached();
  EXPECT_EQ(countNamed(groups, u"Fresh"_s), 650);
  EXPECT_EQ(countNamed(groups, u"Old"_s), 0) << "seen across two syncs, the listing was whole";

  const qsizetype third = transport->requests().size();
  EXPECT_FALSE(syncFailure());
  EXPECT_FALSE(QUrlQuery(transport->requests()[third].url).hasQueryItem(u"cursor"_s));
}

TEST_F(GroupsRepositoryTest, TheListingRequestsPagesOfAHundredWithoutPlannedGroups) {
  serverGroups = 150;
  EXPECT_FALSE(syncFailure());
  ASSERT_EQ(transport->requests().size(), 2);
  const QUrlQuery first(transport->requests()[0].url);
  EXPECT_FALSE(first.hasQueryItem(u"cursor"_s));
  EXPECT_EQ(first.queryItemValue(u"size"_s), u"100"_s);
  EXPECT_EQ(first.queryItemValue(u"includePlanned"_s), u"false"_s);
  EXPECT_EQ(QUrlQuery(transport->requests()[1].url).queryItemValue(u"cursor"_s), u"100"_s);
}

TEST_F(GroupsRepositoryTest, AFailedPageWritesNothingAndTellsAnOutageFromARefusal) {
  struct Case {
    const char* what;
    int page;
    FakeReply reply;
    bool outage;
    std::optional<GroupsErrorReason> reason;
  };
  const Case cases[] = {
      {"a connection failure on page 3 passes unchanged", 3,
       FakeReply::fail(foundation::HttpErrorKind::connectionError, u"refused"_s), true, std::nullopt},
      {"a refusal on page 1 is mapped", 1, errorReply(403, nullptr), false, GroupsErrorReason::forbidden},
      {"a page that cannot be read is a server fault", 2,
       FakeReply::json(200, {{"success", true}, {"data", 5}}), false, GroupsErrorReason::unknown},
      {"a proxy page is a server fault", 1,
       FakeReply::text(502, u"<html>Bad gateway</html>"_s, u"text/html"_s), false,
       GroupsErrorReason::unknown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    seed(0);
    seed(40);
    serverGroups = 700;
    failingPage = c.page;
    failure = c.reply;
    listRequests = 0;
    const std::exception_ptr error = syncFailure();
    ASSERT_TRUE(error);
    EXPECT_EQ(listRequests, c.page);
    EXPECT_EQ(isNetworkFailure(error), c.outage);
    try {
      std::rethrow_exception(error);
    } catch (const GroupsException& e) {
      EXPECT_EQ(std::optional(e.reason()), c.reason);
    } catch (const foundation::HttpException& e) {
      EXPECT_FALSE(c.reason.has_value()) << "the HTTP failure itself reached the caller";
      EXPECT_EQ(e.kind(), foundation::HttpErrorKind::connectionError);
    }
    const QList<SmallGroup> groups = cached();
    EXPECT_EQ(groups.size(), 40);
    EXPECT_EQ(countNamed(groups, u"Old"_s), 40);
  }
}

TEST_F(GroupsRepositoryTest, ASyncFinishedAfterAWorkspaceSwitchWritesNothing) {
  seed(5);
  serverGroups = 150;
  onPage = [this](int page) {
    if (page == 2) sessionController()->setState(AuthState::authenticated(u"2"_s));
  };
  EXPECT_FALSE(syncFailure());
  EXPECT_EQ(listRequests, 2);
  EXPECT_EQ(countNamed(cached(), u"Old"_s), 5);
  EXPECT_EQ(countNamed(cached(), u"Fresh"_s), 0);
}

TEST_F(GroupsRepositoryTest, OtherWorkspacesAreNeitherTouchedNorShown) {
  seed(3, u"9"_s);
  serverGroups = 2;
  EXPECT_FALSE(syncFailure());
  EXPECT_EQ(cached(u"1"_s).size(), 2);
  const QList<SmallGroup> other = cached(u"9"_s);
  ASSERT_EQ(other.size(), 3);
  EXPECT_EQ(countNamed(other, u"Old"_s), 3);
}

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
  run([&]() -> QCoro::Task<> { co_await dao->reconcile(u"1"_s, rows); });
  const QList<SmallGroup> groups = cached();
  QList<qint64> ids;
  for (const SmallGroup& g : groups) ids.append(g.id);
  EXPECT_EQ(ids, (QList<qint64>{2, 3, 1, 4}));
  EXPECT_EQ(groups[3].districtName, u"North"_s);
  EXPECT_EQ(groups[3].meetingTime, u"19:00"_s);
}

TEST_F(GroupsRepositoryTest, AnUnreadableRowMakesTheStreamReportAnError) {
  auto dao = container->read(smallGroupsDaoProvider);
  const QList<AppSmallGroupsCompanion> rows = {
      GroupsRepository::rowOf(u"1"_s, api::GroupResponse::fromJson(groupJson(1, u"Good"_s)), 1),
      AppSmallGroupsCompanion::insert(u"1"_s, 2, u"Broken"_s, u"{\"id\": 2}"_s),
  };
  run([&]() -> QCoro::Task<> { co_await dao->reconcile(u"1"_s, rows); });
  EXPECT_ANY_THROW(cached());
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

TEST_F(GroupsRepositoryTest, OperationsMapTheirFailures) {
  struct Case {
    const char* what;
    std::function<QCoro::Task<>(GroupsRepository&)> call;
  };
  const Case cases[] = {
      {"removeMember", [](GroupsRepository& r) { return r.removeMember(7, 3); }},
      {"pinGroup", [](GroupsRepository& r) { return r.pinGroup(7); }},
      {"deleteMeeting", [](GroupsRepository& r) { return r.deleteMeeting(7, 11); }},
      {"addLeader", [](GroupsRepository& r) { return r.addLeader(7, 3); }},
  };
  unexpected = errorReply(409, "GROUP.LAST_LEADER", "Keep one leader");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      run([&]() -> QCoro::Task<> { co_await c.call(*repository); });
      ADD_FAILURE() << "no failure";
    } catch (const GroupsException& e) {
      EXPECT_EQ(e.reason(), GroupsErrorReason::lastLeader);
      EXPECT_EQ(e.message(), u"Keep one leader"_s);
    }
  }
}

TEST_F(GroupsRepositoryTest, ARecordOperationWithoutABodyFailsWithAPlainError) {
  unexpected = FakeReply::bytes(200, QByteArray());
  try {
    run([&]() -> QCoro::Task<> { co_await repository->getGroup(7); });
    ADD_FAILURE() << "no failure";
  } catch (const GroupsException&) {
    ADD_FAILURE() << "an empty reply is no refusal";
  } catch (const Error&) {
  }
  const QList<GroupMember> roster =
      run([&]() -> QCoro::Task<QList<GroupMember>> { co_return co_await repository->listMembers(7); });
  EXPECT_TRUE(roster.isEmpty());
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
