// The steps around a team repository's calls: a roster add sends each id once in first-seen order, a create's
// target names the workspace the session is in when it is asked, and a reply or failure becomes the records,
// the one record, the added ids or the feature's exception.
#include "app/core/teams/data/team_api_calls.h"
#include "app/core/teams/data/team_repository_base.h"

#include "foundation/async/error.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::testing::runAsync;

struct FakeItem {
  qint64 id = 0;
};

struct FakeRecord {
  qint64 id = 0;
  static FakeRecord fromResponse(const FakeItem& item) { return FakeRecord{item.id * 10}; }
};

struct FakeListEnvelope {
  QList<FakeItem> data;
};

struct FakeOneEnvelope {
  FakeItem data;
};

struct FakeAddedBody {
  QList<qint64> addedUserIds;
};

struct FakeAddedEnvelope {
  FakeAddedBody data;
};

// The feature's failure: what the repository's callers catch.
struct FakeTeamFailure {
  foundation::HttpErrorKind kind;
};

FakeTeamFailure mapFake(const foundation::HttpException& e) { return FakeTeamFailure{e.kind()}; }

using Calls = TeamApiCalls<&mapFake>;

template <typename Envelope>
QCoro::Task<api::ApiReply<Envelope>> replying(std::optional<Envelope> body) {
  api::ApiReply<Envelope> reply;
  reply.data = std::move(body);
  co_return reply;
}

QCoro::Task<api::ApiReply<FakeOneEnvelope>> failing(foundation::HttpErrorKind kind) {
  throw foundation::HttpException(kind, nullptr);
  co_return api::ApiReply<FakeOneEnvelope>{};
}

TEST(TeamApiCallsTest, ARosterAddSendsEachIdOnceInFirstSeenOrder) {
  const struct {
    QList<qint64> given;
    QList<qint64> sent;
  } cases[] = {
      {{}, {}},
      {{4, 2, 9}, {4, 2, 9}},
      {{3, 1, 3, 2, 1, 3}, {3, 1, 2}},
  };
  for (const auto& c : cases) EXPECT_EQ(teamDistinctIds(c.given), c.sent) << c.given.size();
}

TEST(TeamApiCallsTest, ACreateTargetNamesTheWorkspaceOfTheSessionWhenAsked) {
  EXPECT_EQ(teamCallTarget(SessionSource{}, u"group-create"), u"group-create@"_s) << "no session known";
  QString workspace = u"7"_s;
  const SessionSource session = [&] { return AuthState::authenticated(workspace); };
  EXPECT_EQ(teamCallTarget(session, u"ministry-chat:3"), u"ministry-chat:3@7"_s);
  workspace = u"8"_s;
  EXPECT_EQ(teamCallTarget(session, u"ministry-chat:3"), u"ministry-chat:3@8"_s) << "read anew each time";
}

TEST(TeamApiCallsTest, ARepliedBodyBecomesRecordsOrTheAddedIds) {
  const QList<FakeRecord> records = runAsync([]() -> QCoro::Task<QList<FakeRecord>> {
    auto call = replying<FakeListEnvelope>(FakeListEnvelope{{{1}, {2}}});
    co_return co_await Calls::records<FakeRecord>(std::move(call));
  });
  ASSERT_EQ(records.size(), 2);
  EXPECT_EQ(records[0].id, 10);
  EXPECT_EQ(records[1].id, 20);

  const QList<FakeRecord> none = runAsync([]() -> QCoro::Task<QList<FakeRecord>> {
    auto call = replying<FakeListEnvelope>(std::nullopt);
    co_return co_await Calls::records<FakeRecord>(std::move(call));
  });
  EXPECT_TRUE(none.isEmpty()) << "a reply without a body lists nothing";

  const QList<qint64> added = runAsync([]() -> QCoro::Task<QList<qint64>> {
    auto call = replying<FakeAddedEnvelope>(FakeAddedEnvelope{{{5, 6}}});
    co_return co_await Calls::added(std::move(call));
  });
  EXPECT_EQ(added, (QList<qint64>{5, 6}));
  const QList<qint64> silent = runAsync([]() -> QCoro::Task<QList<qint64>> {
    auto call = replying<FakeAddedEnvelope>(std::nullopt);
    co_return co_await Calls::added(std::move(call));
  });
  EXPECT_TRUE(silent.isEmpty());
}

TEST(TeamApiCallsTest, AFailureOrAMissingRecordReachesTheCallerAsTheFeatureSaysIt) {
  try {
    runAsync([]() -> QCoro::Task<> {
      auto call = failing(foundation::HttpErrorKind::badResponse);
      co_await Calls::done(std::move(call));
    });
    ADD_FAILURE() << "the failure was swallowed";
  } catch (const FakeTeamFailure& failure) {
    EXPECT_EQ(failure.kind, foundation::HttpErrorKind::badResponse);
  }
  try {
    runAsync([]() -> QCoro::Task<> {
      auto call = replying<FakeOneEnvelope>(std::nullopt);
      co_await Calls::one<FakeRecord>(std::move(call), u"getGroup");
    });
    ADD_FAILURE() << "an empty body made a record";
  } catch (const Error& e) {
    EXPECT_TRUE(e.message().contains(u"getGroup"_s)) << e.message().toStdString();
  }
}

}  // namespace
}  // namespace halvoren
