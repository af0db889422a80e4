// ctest-label: realtime (the local database answers from its own thread)
#include "app/features/membership/data/members_local_repository.h"

#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/core/storage/db/db_test_support.h"

#include "foundation/async/fake_clock.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

#include <QtCore/QUrlQuery>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using foundation::testing::runAsync;
using namespace Qt::StringLiterals;

Json memberJson(qint64 userId) {
  return {{"userId", userId},
          {"firstName", "Member " + std::to_string(userId)},
          {"status", "MEMBER"},
          {"role",
           {{"id", 13},
            {"name", "Member"},
            {"system", true},
            {"permissionCodes", Json::array()},
            {"memberCount", 0},
            {"createdAt", "2020-01-01T00:00:00Z"}}},
          {"joinedAt", "2021-05-01T10:00:00Z"},
          {"additionalRoles", Json::array()}};
}

QStringList noTokens(const QString&) { return {}; }

// A server holding members 1..total (100 a page); a page may be told to leave out its pagination or to fail.
class MembersLocalRepositoryTest : public testing::DbTestBase {
 protected:
  void SetUp() override {
    db_ = openDatabase();
    dao_ = std::make_shared<WorkspaceMembersDao>(*db_, &noTokens);
    transport_->setResponder([this](const foundation::TransportRequest& r) {
      const QUrlQuery q(r.url);
      queries_ << r.url.query();
      const qint64 page = q.queryItemValue(u"page"_s).toLongLong();
      const qint64 size = q.queryItemValue(u"size"_s).toLongLong();
      if (page == failPage_) return FakeReply::json(503, {{"success", false}});
      Json items = Json::array();
      for (qint64 id = page * size + 1; id <= std::min(total_, (page + 1) * size); ++id)
        items.push_back(memberJson(id));
      Json body{{"success", true}, {"data", items}, {"error", nullptr}, {"meta", {{"requestId", "r"}}}};
      if (page != pageWithoutPagination_) {
        const qint64 pages = (total_ + size - 1) / size;
        body["pagination"] = {
            {"page", page}, {"size", size}, {"totalElements", total_}, {"totalPages", pages}};
      }
      return FakeReply::json(200, body);
    });
    foundation::BaseOptions base;
    base.baseUrl = u"https://api.example.com"_s;
    remote_ =
        std::make_shared<MembershipRepository>(std::make_shared<foundation::HttpClient>(base, transport_));
    local_ = std::make_shared<MembersLocalRepository>(remote_, dao_, clock_);
  }
  void TearDown() override { testing::settleDatabase(*db_); }

  // Cached user ids of a workspace, in list order.
  QList<qint64> cached(const QString& workspaceId) {
    const auto rows = runAsync([d = dao_, workspaceId]() -> QCoro::Task<QList<WorkspaceMemberEntity>> {
      co_return co_await d->getAll();
    });
    QList<qint64> ids;
    for (const WorkspaceMemberEntity& row : rows) {
      if (row.workspaceId == workspaceId) ids.append(row.userId);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  void seedCached(const QString& workspaceId, const QList<qint64>& ids) {
    QList<AppWorkspaceMembersCompanion> rows;
    for (qint64 id : ids) {
      rows.append(MembersLocalRepository::rowOf(workspaceId,
                                                api::WorkspaceMemberResponse::fromJson(memberJson(id)), 1));
    }
    runAsync([d = dao_, rows]() { return d->upsertAll(rows, d->ticket()); });
  }
  void sync(const QString& workspaceId) {
    runAsync([l = local_, workspaceId]() { return l->syncAll(workspaceId); });
  }

  std::shared_ptr<AppDatabase> db_;
  std::shared_ptr<WorkspaceMembersDao> dao_;
  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  std::shared_ptr<foundation::FakeHttpTransport> transport_ =
      std::make_shared<foundation::FakeHttpTransport>(*clock_);
  std::shared_ptr<MembershipRepository> remote_;
  std::shared_ptr<MembersLocalRepository> local_;
  qint64 total_ = 0;
  qint64 failPage_ = -1;
  qint64 pageWithoutPagination_ = -1;
  QStringList queries_;
};

QList<qint64> range(qint64 from, qint64 to) {
  QList<qint64> ids;
  for (qint64 id = from; id <= to; ++id) ids.append(id);
  return ids;
}

TEST_F(MembersLocalRepositoryTest, ACompleteListReplacesTheWorkspacesMembersAndNoOtherWorkspaces) {
  seedCached(u"1"_s, {7, 999});
  seedCached(u"2"_s, {5});
  total_ = 250;
  sync(u"1"_s);
  EXPECT_EQ(queries_, (QStringList{u"page=0&size=100"_s, u"page=1&size=100"_s, u"page=2&size=100"_s}));
  EXPECT_EQ(cached(u"1"_s), range(1, 250));  // 999 left the church
  EXPECT_EQ(cached(u"2"_s), QList<qint64>{5});

  // Nobody left: the workspace's mirror empties, the other stays.
  total_ = 0;
  sync(u"1"_s);
  EXPECT_TRUE(cached(u"1"_s).isEmpty());
  EXPECT_EQ(cached(u"2"_s), QList<qint64>{5});
}

TEST_F(MembersLocalRepositoryTest, AtMostFiftyPagesAndACutSnapshotDeletesNobody) {
  seedCached(u"1"_s, {6001, 7000});
  total_ = 7000;  // 70 pages
  sync(u"1"_s);
  EXPECT_EQ(queries_.size(), 50);
  EXPECT_EQ(queries_.last(), u"page=49&size=100"_s);
  QList<qint64> expected = range(1, 5000);
  expected << 6001 << 7000;  // beyond the cap, still cached
  EXPECT_EQ(cached(u"1"_s), expected);
}

// Above the cap a sync goes on where the last one stopped; the one that reaches the end deletes the members
// none of those syncs listed, and the next starts over.
TEST_F(MembersLocalRepositoryTest, AChurchAboveTheCapConvergesOverSyncsThatGoOnWhereTheLastStopped) {
  local_ = std::make_shared<MembersLocalRepository>(remote_, dao_, clock_, SessionSource{},
                                                    std::make_shared<KvDao>(db_, clock_));
  seedCached(u"1"_s, {6001, 9999});
  total_ = 7000;  // 70 pages
  sync(u"1"_s);
  EXPECT_EQ(queries_.size(), 50);
  EXPECT_TRUE(cached(u"1"_s).contains(9999)) << "a cut-short listing deletes nobody";

  queries_.clear();
  sync(u"1"_s);
  ASSERT_FALSE(queries_.isEmpty());
  EXPECT_EQ(queries_.first(), u"page=49&size=100"_s) << "the last page read again: page numbers shift";
  EXPECT_EQ(queries_.last(), u"page=69&size=100"_s);
  EXPECT_EQ(cached(u"1"_s), range(1, 7000)) << "9999 left the church";

  queries_.clear();
  sync(u"1"_s);
  ASSERT_FALSE(queries_.isEmpty());
  EXPECT_EQ(queries_.first(), u"page=0&size=100"_s);
}

TEST_F(MembersLocalRepositoryTest, APageThatDoesNotSayWhereItStandsEndsTheSyncWithoutDeleting) {
  seedCached(u"1"_s, {999});
  total_ = 250;
  pageWithoutPagination_ = 1;
  sync(u"1"_s);
  EXPECT_EQ(queries_.size(), 2);
  QList<qint64> expected = range(1, 200);
  expected << 999;
  EXPECT_EQ(cached(u"1"_s), expected);
}

TEST_F(MembersLocalRepositoryTest, AFailedPageWritesNothingAndTheNextSyncRuns) {
  seedCached(u"1"_s, {999});
  total_ = 250;
  failPage_ = 1;
  EXPECT_THROW(sync(u"1"_s), MembershipException);
  EXPECT_FALSE(local_->syncing(u"1"_s));
  EXPECT_EQ(cached(u"1"_s), QList<qint64>{999});
  failPage_ = -1;
  sync(u"1"_s);
  EXPECT_EQ(cached(u"1"_s), range(1, 250));
}

TEST_F(MembersLocalRepositoryTest, ACallWhileASyncRunsReturnsAtOnce) {
  total_ = 150;
  runAsync([l = local_]() -> QCoro::Task<> {
    auto first = l->syncAll(u"1"_s);
    EXPECT_TRUE(l->syncing(u"1"_s));
    co_await l->syncAll(u"1"_s);  // dropped, not queued
    co_await std::move(first);
  });
  EXPECT_EQ(queries_.size(), 2);
  EXPECT_EQ(cached(u"1"_s), range(1, 150));
}

TEST_F(MembersLocalRepositoryTest, TheMirrorStreamsTheWholeOrderedListAndSearchesOnlyAdd) {
  total_ = 3;
  sync(u"1"_s);
  const auto first = runAsync([l = local_]() { return l->watch(u"1"_s).first(); });
  ASSERT_EQ(first.size(), 3);
  EXPECT_EQ(first[0].firstName, u"Member 1"_s);
  EXPECT_EQ(first[0].role.name, u"Member"_s);

  queries_.clear();
  runAsync([l = local_]() { return l->mergeSearch(u"1"_s, u"  "_s); });
  EXPECT_EQ(queries_, QStringList{u"page=0&size=100"_s});  // a blank search is none
  runAsync([l = local_]() { return l->mergeSearch(u"1"_s, u" Member "_s); });
  EXPECT_EQ(queries_.last(), u"page=0&size=100&search=Member"_s);
  EXPECT_EQ(cached(u"1"_s), range(1, 3));
}

TEST(MembershipRepositoryTest, AcceptanceSendsTheLocalCalendarDayAsMidnightUtc) {
  const auto lateEvening = foundation::DateTime::local(2024, 5, 5, 23, 30);
  EXPECT_EQ(MembershipRepository::memberSinceDay(lateEvening).toIso8601String(),
            u"2024-05-05T00:00:00.000Z"_s);
}

TEST(MembershipRepositoryTest, FailuresMapByCodeFirst) {
  foundation::FakeClock clock;
  auto transport = std::make_shared<foundation::FakeHttpTransport>(clock);
  transport->enqueue(FakeReply::json(
      401, {{"success", false},
            {"error",
             {{"code", "WORKSPACE.PERMISSION_DENIED"}, {"message", "You can't change your own status."}}}}));
  transport->enqueue(FakeReply::json(401, {{"success", false}}));
  foundation::BaseOptions base;
  base.baseUrl = u"https://api.example.com"_s;
  auto repo =
      std::make_shared<MembershipRepository>(std::make_shared<foundation::HttpClient>(base, transport));
  try {
    runAsync([repo]() { return repo->acceptMembership(7, foundation::DateTime::utc(2024, 5, 5)); });
    FAIL() << "no failure";
  } catch (const MembershipException& e) {
    EXPECT_EQ(e.reason(), MembershipErrorReason::permissionDenied);
    EXPECT_EQ(e.serverMessage(), u"You can't change your own status."_s);
  }
  try {
    runAsync([repo]() { return repo->changeRole(7, 3, std::nullopt); });
    FAIL() << "no failure";
  } catch (const MembershipException& e) {
    EXPECT_EQ(e.reason(), MembershipErrorReason::unauthorized);
  }
  const auto sent = transport->requests();
  ASSERT_EQ(sent.size(), 2);
  EXPECT_EQ(foundation::parseJson(sent[0].body.value_or(QByteArray())),
            (Json{{"status", "MEMBER"}, {"memberSince", "2024-05-05T00:00:00.000Z"}}));
  EXPECT_EQ(foundation::parseJson(sent[1].body.value_or(QByteArray())), (Json{{"roleId", 3}}));
}

}  // namespace
}  // namespace halvoren
