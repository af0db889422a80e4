// ctest-label: realtime (the local database answers from its own thread)
#include "app/core/session/workspace_bootstrap_service.h"

#include "app/core/session/active_workspace_claim.h"
#include "app/core/session/empty_reply_error.h"
#include "app/core/session/session_test_support.h"
#include "app/core/session/workspace_resolution_exception.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::FakeReply;
using foundation::HttpErrorKind;
using foundation::Json;
using testing::tokensReply;
using testing::workspacesReply;

const QString kList = u"GET /api/v1/workspaces"_s;
const QString kSwitch = u"POST /api/v1/auth/workspace/switch"_s;

TEST(ActiveWorkspaceClaimTest, ReadsAWholeNumberClaimAndNothingElse) {
  using testing::jwtWithPayload;
  struct Case {
    const char* name;
    QString token;
    std::optional<qint64> claim;
  };
  const Case cases[] = {
      {"number", jwtWithPayload({{"activeWorkspace", 7}}), 7},
      {"text", jwtWithPayload({{"activeWorkspace", "12"}}), 12},
      {"text that is no number", jwtWithPayload({{"activeWorkspace", "12a"}}), std::nullopt},
      {"fraction", jwtWithPayload({{"activeWorkspace", 7.5}}), std::nullopt},
      {"null", jwtWithPayload({{"activeWorkspace", nullptr}}), std::nullopt},
      {"missing", jwtWithPayload({{"sub", 1}}), std::nullopt},
      {"not an object", jwtWithPayload(Json::array({7})), std::nullopt},
      {"two parts", u"a.b"_s, std::nullopt},
      {"middle not base64url", u"a.e30+.c"_s, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(activeWorkspaceClaim(c.token), c.claim) << c.name;
}

class WorkspaceBootstrapServiceTest : public testing::SessionFixture {
 protected:
  std::shared_ptr<WorkspaceBootstrapService> service() {
    return container->read(workspaceBootstrapServiceProvider);
  }
  AuthState resolve() {
    auto s = service();
    return run([&]() -> QCoro::Task<AuthState> { co_return co_await s->resolve(); });
  }
  ReclaimResult reclaim() {
    auto s = service();
    return run([&]() -> QCoro::Task<ReclaimResult> { co_return co_await s->reclaimActiveWorkspace(); });
  }
  static void expectAuthenticated(const AuthState& state, const QString& id) {
    EXPECT_EQ(state.kind(), AuthState::Kind::Authenticated);
    EXPECT_EQ(state.workspaceId(), id);
  }
};

TEST_F(WorkspaceBootstrapServiceTest, TheTokensClaimBeatsFullMembershipAndNeedsNoSwitch) {
  signIn({{"sub", 1}, {"activeWorkspace", 7}});
  transport->enqueue(workspacesReply({{7, "GUEST"}, {9, "MEMBER"}}));
  expectAuthenticated(resolve(), u"7"_s);
  EXPECT_EQ(requestPaths(), QStringList{kList});
  EXPECT_EQ(remembered(), u"7"_s);
}

TEST_F(WorkspaceBootstrapServiceTest,
       TheRememberedWorkspaceWinsAndItsSwitchedTokensAreSavedWithAbsoluteExpiries) {
  signIn({{"activeWorkspace", 7}});
  remember(u"9"_s);
  transport->enqueue(workspacesReply({{7, "GUEST"}, {9, "MEMBER"}}));
  transport->enqueue(tokensReply(u"acc-9"_s, 900, 2592000));
  expectAuthenticated(resolve(), u"9"_s);
  EXPECT_EQ(requestPaths(), (QStringList{kList, kSwitch}));
  EXPECT_EQ(requestBody(1), Json({{"workspaceId", 9}}));
  const auto tokens = storedTokens();
  ASSERT_TRUE(tokens);
  EXPECT_EQ(tokens->accessToken, u"acc-9"_s);
  EXPECT_EQ(tokens->refreshToken, u"refreshed"_s);
  EXPECT_EQ(tokens->accessExpiresAt, clock.now() + 900s);
  EXPECT_EQ(tokens->refreshExpiresAt, clock.now() + std::chrono::seconds(2592000));
  EXPECT_EQ(remembered(), u"9"_s);
}

TEST_F(WorkspaceBootstrapServiceTest, ChoosingAmongMemberships) {
  struct Case {
    const char* name;
    std::vector<std::pair<qint64, const char*>> memberships;
    std::optional<QString> remembered;
    Json claim;  // the token's "activeWorkspace", null for none
    QString chosen;
    bool switched;
  };
  const Case cases[] = {
      {"remembered text is no number", {{7, nullptr}, {9, nullptr}}, u"abc"_s, 9, u"9"_s, false},
      {"remembered id is no membership", {{3, "GUEST"}, {4, "MEMBER"}}, u"12"_s, nullptr, u"4"_s, true},
      {"claim given as text", {{5, nullptr}, {12, "GUEST"}}, std::nullopt, "12", u"12"_s, false},
      {"claim is no membership", {{3, "GUEST"}, {4, nullptr}}, std::nullopt, 99, u"4"_s, true},
      {"only guests", {{3, "GUEST"}, {4, "EXTERNAL_GUEST"}}, std::nullopt, nullptr, u"3"_s, true},
      {"no status counts as full",
       {{3, "EXTERNAL_GUEST"}, {4, nullptr}},
       std::nullopt,
       nullptr,
       u"4"_s,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    container = makeContainer({});
    run([&]() -> QCoro::Task<> { co_await store->clear(); });
    const qsizetype before = transport->requests().size();
    Json payload = {{"sub", 1}};
    if (!c.claim.is_null()) payload["activeWorkspace"] = c.claim;
    signIn(payload);
    auto active = container->read(activeWorkspaceStoreProvider);
    run([&]() -> QCoro::Task<> {
      if (c.remembered)
        co_await active->save(*c.remembered);
      else
        co_await active->clear();
    });
    transport->enqueue(workspacesReply(c.memberships));
    if (c.switched) transport->enqueue(tokensReply(u"acc"_s));
    expectAuthenticated(resolve(), c.chosen);
    EXPECT_EQ(transport->requests().size() - before, c.switched ? 2 : 1);
    EXPECT_EQ(remembered(), c.chosen);
  }
}

TEST_F(WorkspaceBootstrapServiceTest, AMalformedAccessTokenHasNoClaimSoTheSwitchIsAlwaysSent) {
  const AuthTokens broken{u"only.two"_s, u"r"_s, {}, {}};
  run([&]() -> QCoro::Task<> { co_await store->save(broken); });
  transport->enqueue(workspacesReply({{7, nullptr}}));
  transport->enqueue(tokensReply(u"acc-7"_s));
  expectAuthenticated(resolve(), u"7"_s);
  EXPECT_EQ(requestPaths(), (QStringList{kList, kSwitch}));
}

TEST_F(WorkspaceBootstrapServiceTest, NoMembershipsForgetTheRememberedWorkspaceWithoutASwitch) {
  const std::vector<std::pair<const char*, FakeReply>> replies = {
      {"empty list", workspacesReply({})},
      {"data null", testing::envelopeReply(nullptr)},
      {"data missing", FakeReply::json(200, {{"success", true}, {"meta", {{"requestId", "r"}}}})},
  };
  for (const auto& [name, reply] : replies) {
    remember(u"5"_s);
    transport->enqueue(reply);
    const qsizetype before = transport->requests().size();
    EXPECT_EQ(resolve().kind(), AuthState::Kind::AuthenticatedNoWorkspace) << name;
    EXPECT_EQ(transport->requests().size() - before, 1) << name;
    EXPECT_EQ(remembered(), std::nullopt) << name;
  }
}

TEST_F(WorkspaceBootstrapServiceTest, AFailedSwitchInsideResolveKeepsThePreviousTokensAndStillMovesIn) {
  const std::vector<std::pair<const char*, FakeReply>> switchReplies = {
      {"refused", errorReply(403, "WORKSPACE.FORBIDDEN")},
      {"unreachable", FakeReply::fail(HttpErrorKind::connectionError)},
      {"without data", testing::envelopeReply(nullptr)},
  };
  for (const auto& [name, reply] : switchReplies) {
    const AuthTokens before = signIn({{"activeWorkspace", 7}});
    remember(u"9"_s);
    transport->enqueue(workspacesReply({{7, nullptr}, {9, nullptr}}));
    transport->enqueue(reply);
    expectAuthenticated(resolve(), u"9"_s);
    EXPECT_EQ(secure->entries.value(u"auth.tokens.v2"_s), SecureTokenStore::encodeRecord(before)) << name;
    EXPECT_EQ(remembered(), u"9"_s) << name;
  }
}

TEST_F(WorkspaceBootstrapServiceTest, WithoutAnAnswerTheRememberedWorkspaceIsUsedAsItIs) {
  remember(u"5"_s);
  transport->enqueue(FakeReply::fail(HttpErrorKind::receiveTimeout));
  expectAuthenticated(resolve(), u"5"_s);
  EXPECT_EQ(requestPaths(), QStringList{kList});
  EXPECT_EQ(remembered(), u"5"_s);
}

TEST_F(WorkspaceBootstrapServiceTest, ListingFailuresThatCannotFallBackBecomeWorkspaceResolutionException) {
  struct Case {
    const char* name;
    std::optional<QString> remembered;
    FakeReply reply;
    HttpErrorKind kind;
  };
  const Case cases[] = {
      {"time-out with nothing remembered", std::nullopt, FakeReply::fail(HttpErrorKind::connectionTimeout),
       HttpErrorKind::connectionTimeout},
      {"refused after the refresh gave up", u"5"_s, errorReply(401, "AUTH.UNAUTHORIZED"),
       HttpErrorKind::badResponse},
      {"server error", u"5"_s, errorReply(500, "SYSTEM.ERROR"), HttpErrorKind::badResponse},
  };
  for (const auto& c : cases) {
    auto active = container->read(activeWorkspaceStoreProvider);
    run([&]() -> QCoro::Task<> {
      if (c.remembered)
        co_await active->save(*c.remembered);
      else
        co_await active->clear();
    });
    transport->enqueue(c.reply);
    try {
      resolve();
      ADD_FAILURE() << c.name << ": resolved";
    } catch (const WorkspaceResolutionException& e) {
      EXPECT_EQ(e.cause().kind(), c.kind) << c.name;
      EXPECT_TRUE(e.toString().startsWith(u"WorkspaceResolutionException(HttpException"_s)) << c.name;
    }
  }
}

TEST_F(WorkspaceBootstrapServiceTest, ReclaimTriesTheRememberedWorkspaceThenTheFirstListedOnce) {
  remember(u"5"_s);
  transport->enqueue(errorReply(403, "WORKSPACE.FORBIDDEN"));
  transport->enqueue(workspacesReply({{5, nullptr}, {8, nullptr}}));
  EXPECT_EQ(reclaim(), ReclaimResult::failure);
  EXPECT_EQ(requestPaths(), (QStringList{kSwitch, kList}));
  EXPECT_EQ(remembered(), u"5"_s);

  transport->enqueue(errorReply(403, "WORKSPACE.FORBIDDEN"));
  transport->enqueue(workspacesReply({{8, nullptr}, {5, nullptr}}));
  transport->enqueue(tokensReply(u"acc-8"_s));
  EXPECT_EQ(reclaim(), ReclaimResult::success);
  EXPECT_EQ(requestPaths().mid(2), (QStringList{kSwitch, kList, kSwitch}));
  EXPECT_EQ(requestBody(4), Json({{"workspaceId", 8}}));
  EXPECT_EQ(remembered(), u"8"_s);
  EXPECT_EQ(storedTokens()->accessToken, u"acc-8"_s);
  EXPECT_EQ(toString(ReclaimResult::noMembership), u"ReclaimResult.noMembership"_s);
}

TEST_F(WorkspaceBootstrapServiceTest,
       ReclaimWithoutMembershipsForgetsTheWorkspaceAndAFailedListingIsAFailure) {
  transport->enqueue(workspacesReply({}));
  remember(u"x"_s);
  EXPECT_EQ(reclaim(), ReclaimResult::noMembership);
  EXPECT_EQ(remembered(), std::nullopt);
  EXPECT_EQ(requestPaths(), QStringList{kList});  // "x" is no id: nothing to switch into first

  transport->enqueue(FakeReply::fail(HttpErrorKind::connectionError));
  EXPECT_EQ(reclaim(), ReclaimResult::failure);
}

TEST_F(WorkspaceBootstrapServiceTest, SwitchIntoMovesInEvenWhenTheSwitchFailsWhileSwitchToStoresNothing) {
  const AuthTokens before = signIn({{"activeWorkspace", 1}});
  auto s = service();
  transport->enqueue(FakeReply::fail(HttpErrorKind::connectionError));
  EXPECT_THROW(run([&]() -> QCoro::Task<> { co_await s->switchTo(4); }), foundation::HttpException);
  EXPECT_EQ(remembered(), std::nullopt);

  transport->enqueue(errorReply(500, "SYSTEM.ERROR"));
  expectAuthenticated(run([&]() -> QCoro::Task<AuthState> { co_return co_await s->switchInto(4); }), u"4"_s);
  EXPECT_EQ(remembered(), u"4"_s);
  EXPECT_EQ(secure->entries.value(u"auth.tokens.v2"_s), SecureTokenStore::encodeRecord(before));

  transport->enqueue(testing::envelopeReply(nullptr));
  EXPECT_THROW(run([&]() -> QCoro::Task<> { co_await s->switchTo(6); }), EmptyReplyError);
}

}  // namespace
}  // namespace halvoren
