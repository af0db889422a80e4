// TeamListingTest<Team>: the tests every team feature's cache (groups, ministries) passes against a scripted
// server: how many pages a sync reads, which cached teams it keeps when the listing is cut short or fails,
// that a listing above the cap goes on in the next sync, that a reply it cannot read is a server fault and
// not an outage, and that a sync finished after a workspace switch, or another workspace's rows, are left as
// they are; and of the other calls, that an unreadable cached row fails the stream, that a refusal carries the
// feature's reason and the server's message, and that a reply without a body is no refusal. A feature
// instantiates them over what the tests need to know of it, and derives its own repository tests from the
// fixture:
//
//   struct GroupsListing {
//     using Repository = GroupsRepository;  // and Record, Row, Reply, Exception, Reason
//     static inline const QString request = u"GET /api/v1/groups"_s, listingKey = u"groups:listing:1"_s;
//     static std::shared_ptr<Repository> repository(foundation::ProviderContainer&);
//     static std::shared_ptr<SmallGroupsDao> dao(foundation::ProviderContainer&);
//     static foundation::Json json(qint64 id, const QString& name, bool pinned);  // a team reply
//     static TeamRefusalCase<Reason> refusal();          // a refused page and what the caller reads
//     static constexpr Reason unreadable = Reason::unknown;
//     static void expectFirstPage(const QUrlQuery&);     // the feature's own query items
//     static constexpr const char* lastLeaderCode = "GROUP.LAST_LEADER";
//     static std::vector<TeamOperationCase<Repository>> refusableOperations();  // calls a refusal fails
//     static QCoro::Task<> getRecord(Repository&, qint64 id);                   // one team from the server
//   };
//   INSTANTIATE_TYPED_TEST_SUITE_P(GroupsListing, TeamListingTest, ::testing::Types<GroupsListing>);
//
// The server lists `serverTeams` teams named "Fresh <id>", 100 a page, the cursor the next offset; seeded
// rows are named "Old <id>". Tests only (the database answers from its own thread). UI thread.
#pragma once

#include "app/core/offline/sync_failure.h"
#include "app/core/session/session_test_support.h"
#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/core/storage/db/daos/kv/kv_providers.h"
#include "app/core/teams/data/team_refusal_case.h"

#include "foundation/async/error.h"
#include "foundation/http/http_exception.h"

#include <QtCore/QUrlQuery>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace halvoren {

// A call of the feature's repository, and what it is.
template <typename Repository>
struct TeamOperationCase {
  const char* what;
  std::function<QCoro::Task<>(Repository&)> call;
};

template <typename Team>
class TeamListingTest : public testing::SessionFixture {
 protected:
  using Record = typename Team::Record;

  void SetUp() override {
    SessionFixture::SetUp();
    sessionController()->setState(AuthState::authenticated(QStringLiteral("1")));
    transport->setResponder([this](const foundation::TransportRequest& r) { return answer(r); });
    repository = Team::repository(*container);
  }

  static foundation::FakeReply pageReply(const foundation::Json& items, bool hasMore,
                                         std::optional<QString> cursor) {
    foundation::Json pagination = {{"hasMore", hasMore}};
    if (cursor) pagination["cursor"] = cursor->toStdString();
    return foundation::FakeReply::json(200, {{"success", true},
                                             {"data", items},
                                             {"error", nullptr},
                                             {"meta", {{"requestId", "rq"}}},
                                             {"pagination", pagination}});
  }

  foundation::FakeReply answer(const foundation::TransportRequest& r) {
    const QString key = QString::fromLatin1(r.method) + u' ' + r.url.path();
    if (key != Team::request) return unexpected ? *unexpected : errorReply(404, "NOT_FOUND");
    ++listRequests;
    if (onPage) onPage(listRequests);
    if (failingPage == listRequests) return *failure;
    if (endless) {
      return pageReply(foundation::Json::array({Team::json(listRequests, QStringLiteral("Fresh"), false)}),
                       true, QStringLiteral("next"));
    }
    const QUrlQuery query(r.url);
    const int offset = query.hasQueryItem(QStringLiteral("cursor"))
                           ? query.queryItemValue(QStringLiteral("cursor")).toInt()
                           : 0;
    foundation::Json items = foundation::Json::array();
    for (int id = offset + 1; id <= std::min(serverTeams, offset + 100); ++id)
      items.push_back(Team::json(id, QStringLiteral("Fresh %1").arg(id), false));
    const bool more = offset + 100 < serverTeams;
    return pageReply(items, more,
                     more && !dropCursor ? std::optional(QString::number(offset + 100)) : std::nullopt);
  }

  // The cache row of a team reply, as the sync writes it.
  static typename Team::Row rowOf(const QString& workspace, qint64 id, const QString& name,
                                  bool pinned = false) {
    return Team::Repository::rowOf(workspace, Team::Reply::fromJson(Team::json(id, name, pinned)), 1);
  }
  // Puts `rows` in `workspace` in place of what it held.
  void store(const QString& workspace, const QList<typename Team::Row>& rows) {
    auto dao = Team::dao(*container);
    run([&]() -> QCoro::Task<> { co_await dao->reconcile(workspace, rows, dao->ticket()); });
  }
  // Rows of teams 1..count in `workspace`, named "Old <id>"; any earlier rows of it go.
  void seed(int count, const QString& workspace = QStringLiteral("1")) {
    QList<typename Team::Row> rows;
    for (int id = 1; id <= count; ++id) rows.append(rowOf(workspace, id, QStringLiteral("Old %1").arg(id)));
    store(workspace, rows);
  }

  QList<Record> cached(const QString& workspace = QStringLiteral("1")) {
    return run(
        [&]() -> QCoro::Task<QList<Record>> { co_return co_await repository->watch(workspace).first(); });
  }

  // Drops where a capped listing would go on.
  void forgetListing() {
    auto kv = container->read(kvDaoProvider);
    run([&]() -> QCoro::Task<> { co_await kv->remove(Team::listingKey); });
  }

  std::exception_ptr syncFailure() {
    try {
      run([&]() -> QCoro::Task<> { co_await repository->sync(QStringLiteral("1")); });
    } catch (...) {
      return std::current_exception();
    }
    return nullptr;
  }

  static int countNamed(const QList<Record>& teams, const QString& prefix) {
    return static_cast<int>(std::count_if(teams.begin(), teams.end(),
                                          [&](const Record& t) { return t.name.startsWith(prefix); }));
  }

  std::shared_ptr<typename Team::Repository> repository;
  int serverTeams = 0;
  int listRequests = 0;
  bool dropCursor = false;
  bool endless = false;
  int failingPage = 0;
  std::optional<foundation::FakeReply> failure;
  std::optional<foundation::FakeReply> unexpected;
  std::function<void(int)> onPage;
};

TYPED_TEST_SUITE_P(TeamListingTest);

TYPED_TEST_P(TeamListingTest, ASyncReadsAtMostFivePagesAndOnlyACompleteListingRemovesTeams) {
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
      {"none listed: one request, every cached one removed", 30, 0, false, 1, 0, 0},
      {"250 follow the cursors", 0, 250, false, 3, 250, 0},
      {"one the server no longer lists is removed", 260, 250, false, 3, 250, 0},
      {"two pages follow the cursor, and one the server no longer lists is removed", 160, 150, false, 2, 150,
       0},
      {"700: five pages, the 200 beyond them kept", 700, 700, false, 5, 500, 200},
      {"more without a cursor ends the sync after that page and removes nothing", 150, 250, true, 1, 100, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    this->seed(0);
    this->seed(c.seeded);
    this->forgetListing();  // each case is a church of its own
    this->serverTeams = c.server;
    this->dropCursor = c.dropCursor;
    this->listRequests = 0;
    EXPECT_FALSE(this->syncFailure());
    EXPECT_EQ(this->listRequests, c.requests);
    const auto teams = this->cached();
    EXPECT_EQ(this->countNamed(teams, QStringLiteral("Fresh")), c.fresh);
    EXPECT_EQ(this->countNamed(teams, QStringLiteral("Old")), c.old);
  }
}

// Above the cap the listing goes on where the last sync stopped, and the sync that reaches its end removes the
// teams that none of its passes listed; the next sync starts over.
TYPED_TEST_P(TeamListingTest, AListingAboveTheCapGoesOnInTheNextSyncAndThenRemovesWhatLeft) {
  const auto& sent = this->transport->requests();
  this->seed(760);
  this->serverTeams = 700;
  EXPECT_FALSE(this->syncFailure());
  EXPECT_EQ(this->countNamed(this->cached(), QStringLiteral("Old")), 260)
      << "a cut-short listing removes nothing";

  this->serverTeams = 650;  // 651..700 left meanwhile
  const qsizetype before = sent.size();
  EXPECT_FALSE(this->syncFailure());
  ASSERT_GT(sent.size(), before);
  EXPECT_EQ(QUrlQuery(sent[before].url).queryItemValue(QStringLiteral("cursor")), QStringLiteral("500"));
  EXPECT_EQ(sent.size() - before, 2);
  const auto teams = this->cached();
  EXPECT_EQ(this->countNamed(teams, QStringLiteral("Fresh")), 650);
  EXPECT_EQ(this->countNamed(teams, QStringLiteral("Old")), 0)
      << "seen across two syncs, the listing was whole";

  const qsizetype third = sent.size();
  EXPECT_FALSE(this->syncFailure());
  EXPECT_FALSE(QUrlQuery(sent[third].url).hasQueryItem(QStringLiteral("cursor")));
}

TYPED_TEST_P(TeamListingTest, AServerThatAlwaysHasMoreIsAskedFiveTimes) {
  this->endless = true;
  EXPECT_FALSE(this->syncFailure());
  EXPECT_EQ(this->listRequests, 5);
  EXPECT_EQ(this->cached().size(), 5);
}

TYPED_TEST_P(TeamListingTest, TheListingAsksPagesOfAHundredWithTheCursorOfThePreviousPage) {
  this->serverTeams = 150;
  EXPECT_FALSE(this->syncFailure());
  ASSERT_EQ(this->transport->requests().size(), 2);
  const QUrlQuery first(this->transport->requests()[0].url);
  EXPECT_FALSE(first.hasQueryItem(QStringLiteral("cursor")));
  EXPECT_EQ(first.queryItemValue(QStringLiteral("size")), QStringLiteral("100"));
  TypeParam::expectFirstPage(first);
  EXPECT_EQ(QUrlQuery(this->transport->requests()[1].url).queryItemValue(QStringLiteral("cursor")),
            QStringLiteral("100"));
}

TYPED_TEST_P(TeamListingTest, AFailedPageWritesNothingAndTellsAnOutageFromARefusal) {
  using Reason = typename TypeParam::Reason;
  using foundation::FakeReply;
  struct Case {
    const char* what;
    int page;
    FakeReply reply;
    bool outage;
    std::optional<Reason> reason;
  };
  const TeamRefusalCase<Reason> refusal = TypeParam::refusal();
  const Case cases[] = {
      {"a connection failure on page 3 passes unchanged", 3,
       FakeReply::fail(foundation::HttpErrorKind::connectionError, QStringLiteral("refused")), true,
       std::nullopt},
      {refusal.what, 1, this->errorReply(refusal.status, refusal.code), false, refusal.reason},
      {"a page that cannot be read is a server fault, not an outage", 2,
       FakeReply::json(200, {{"success", true}, {"data", 5}}), false, TypeParam::unreadable},
      {"a proxy page is a server fault", 1,
       FakeReply::text(502, QStringLiteral("<html>Bad gateway</html>"), QStringLiteral("text/html")), false,
       TypeParam::unreadable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    this->seed(0);
    this->seed(40);
    this->serverTeams = 700;
    this->failingPage = c.page;
    this->failure = c.reply;
    this->listRequests = 0;
    const std::exception_ptr error = this->syncFailure();
    ASSERT_TRUE(error);
    EXPECT_EQ(this->listRequests, c.page);
    EXPECT_EQ(isNetworkFailure(error), c.outage);
    try {
      std::rethrow_exception(error);
    } catch (const typename TypeParam::Exception& e) {
      EXPECT_EQ(std::optional(e.reason()), c.reason);
    } catch (const foundation::HttpException& e) {
      EXPECT_FALSE(c.reason.has_value()) << "the HTTP failure itself reached the caller";
      EXPECT_EQ(e.kind(), foundation::HttpErrorKind::connectionError);
    }
    const auto teams = this->cached();
    EXPECT_EQ(teams.size(), 40);
    EXPECT_EQ(this->countNamed(teams, QStringLiteral("Old")), 40);
  }
}

TYPED_TEST_P(TeamListingTest, ASyncFinishedAfterAWorkspaceSwitchWritesNothing) {
  this->seed(5);
  this->serverTeams = 150;
  this->onPage = [this](int page) {
    if (page == 2) this->sessionController()->setState(AuthState::authenticated(QStringLiteral("2")));
  };
  EXPECT_FALSE(this->syncFailure());
  EXPECT_EQ(this->listRequests, 2);
  EXPECT_EQ(this->countNamed(this->cached(), QStringLiteral("Old")), 5);
  EXPECT_EQ(this->countNamed(this->cached(), QStringLiteral("Fresh")), 0);
}

TYPED_TEST_P(TeamListingTest, OtherWorkspacesAreNeitherTouchedNorShown) {
  this->seed(3, QStringLiteral("9"));
  this->serverTeams = 2;
  EXPECT_FALSE(this->syncFailure());
  EXPECT_EQ(this->cached(QStringLiteral("1")).size(), 2);
  const auto other = this->cached(QStringLiteral("9"));
  ASSERT_EQ(other.size(), 3);
  EXPECT_EQ(this->countNamed(other, QStringLiteral("Old")), 3);
}

TYPED_TEST_P(TeamListingTest, AnUnreadableRowFailsTheStream) {
  const QList<typename TypeParam::Row> rows = {
      this->rowOf(QStringLiteral("1"), 1, QStringLiteral("Good")),
      TypeParam::Row::insert(QStringLiteral("1"), 2, QStringLiteral("Broken"), QStringLiteral("{\"id\": 2}")),
  };
  this->store(QStringLiteral("1"), rows);
  EXPECT_ANY_THROW(this->cached());
}

TYPED_TEST_P(TeamListingTest, ARefusedCallCarriesTheFeaturesReasonAndTheServersMessage) {
  this->unexpected = this->errorReply(409, TypeParam::lastLeaderCode, "Keep one leader");
  for (const TeamOperationCase<typename TypeParam::Repository>& c : TypeParam::refusableOperations()) {
    SCOPED_TRACE(c.what);
    try {
      this->run([&]() -> QCoro::Task<> { co_await c.call(*this->repository); });
      ADD_FAILURE() << "no failure";
    } catch (const typename TypeParam::Exception& e) {
      EXPECT_EQ(e.reason(), TypeParam::Reason::lastLeader);
      EXPECT_EQ(e.message(), QStringLiteral("Keep one leader"));
    }
  }
}

TYPED_TEST_P(TeamListingTest, AReplyWithoutABodyIsNoRefusalAndARosterWithoutOneIsEmpty) {
  this->unexpected = foundation::FakeReply::bytes(200, QByteArray());
  try {
    this->run([&]() -> QCoro::Task<> { co_await TypeParam::getRecord(*this->repository, 7); });
    ADD_FAILURE() << "no failure";
  } catch (const typename TypeParam::Exception&) {
    ADD_FAILURE() << "an empty reply is no refusal";
  } catch (const Error&) {
  }
  const auto roster = this->run([&]() { return this->repository->listMembers(7); });
  EXPECT_TRUE(roster.isEmpty());
}

REGISTER_TYPED_TEST_SUITE_P(TeamListingTest, ASyncReadsAtMostFivePagesAndOnlyACompleteListingRemovesTeams,
                            AListingAboveTheCapGoesOnInTheNextSyncAndThenRemovesWhatLeft,
                            AServerThatAlwaysHasMoreIsAskedFiveTimes,
                            TheListingAsksPagesOfAHundredWithTheCursorOfThePreviousPage,
                            AFailedPageWritesNothingAndTellsAnOutageFromARefusal,
                            ASyncFinishedAfterAWorkspaceSwitchWritesNothing,
                            OtherWorkspacesAreNeitherTouchedNorShown, AnUnreadableRowFailsTheStream,
                            ARefusedCallCarriesTheFeaturesReasonAndTheServersMessage,
                            AReplyWithoutABodyIsNoRefusalAndARosterWithoutOneIsEmpty);

}  // namespace halvoren
