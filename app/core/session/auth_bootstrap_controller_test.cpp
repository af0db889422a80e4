// ctest-label: realtime (the local database answers from its own thread)
#include "app/core/session/auth_bootstrap_controller.h"

#include "app/core/deeplink/pending_workspace_invite_token.h"
#include "app/core/session/login_landing.h"
#include "app/core/session/session_reset.h"
#include "app/core/session/session_test_support.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::FakeReply;
using foundation::HttpErrorKind;
using foundation::Json;
using testing::workspacesReply;

FakeReply invitesReply(const std::vector<const char*>& tokens) {
  Json invites = Json::array();
  for (const char* token : tokens) {
    invites.push_back({{"recipientId", 1},
                       {"token", token},
                       {"workspaceId", 3},
                       {"workspaceSlug", "s"},
                       {"workspaceName", "N"},
                       {"expiresAt", "2030-01-01T00:00:00Z"}});
  }
  return testing::envelopeReply({{"invites", invites}});
}

QCoro::Task<> countedReset(std::shared_ptr<int> resets, foundation::ProviderContainer* container) {
  ++*resets;
  container->read(authStateControllerProvider.notifier())->setState(AuthState::unauthenticated());
  co_return;
}

class AuthBootstrapTest : public testing::SessionFixture {
 protected:
  void SetUp() override {
    // The reset itself is tested on its own; here it only has to be seen running.
    container = makeContainer({
        initialAuthStateProvider.overrideWithValue(AuthState::sessionResolving()),
        sessionResetProvider.overrideWith([resets = resets](foundation::Ref& ref) -> SessionReset {
          auto* c = &ref.container();
          return [resets, c] { return countedReset(resets, c); };
        }),
    });
    statuses.clear();
    subscription = controller()->addListener(
        [this](const BootstrapStatus&, const BootstrapStatus& next) { statuses.append(next); });
  }

  std::shared_ptr<AuthBootstrapController> controller() {
    return container->read(authBootstrapControllerProvider.notifier());
  }
  void resolve() {
    auto c = controller();
    run([&]() -> QCoro::Task<> { co_await c->resolve(); });
  }
  std::optional<QString> pendingInvite() { return container->read(pendingWorkspaceInviteTokenProvider); }

  std::shared_ptr<int> resets = std::make_shared<int>(0);
  QList<BootstrapStatus> statuses;
  foundation::Subscription subscription;
};

TEST_F(AuthBootstrapTest, AConfirmedSessionLandsInItsWorkspaceAndTheStatusReturnsToIdle) {
  transport->enqueue(workspacesReply({{4, nullptr}}));
  transport->enqueue(testing::tokensReply(u"acc"_s));
  resolve();
  EXPECT_EQ(statuses, (QList<BootstrapStatus>{BootstrapStatus::resolving, BootstrapStatus::idle}));
  EXPECT_EQ(session().kind(), AuthState::Kind::Authenticated);
  EXPECT_EQ(session().workspaceId(), u"4"_s);
  EXPECT_EQ(*resets, 0);
}

TEST_F(AuthBootstrapTest, FailuresEitherEndADeadSessionOrLeaveItResolvingForARetry) {
  struct Case {
    const char* name;
    FakeReply listing;
    BootstrapStatus status;
    AuthState::Kind session;
  };
  const Case cases[] = {
      {"403 with an AUTH. code", errorReply(403, "AUTH.FORBIDDEN"), BootstrapStatus::idle,
       AuthState::Kind::Unauthenticated},
      {"401 with an AUTH. code", errorReply(401, "AUTH.SESSION_REVOKED"), BootstrapStatus::idle,
       AuthState::Kind::Unauthenticated},
      {"403 of another area", errorReply(403, "GROUP.FORBIDDEN"), BootstrapStatus::failed,
       AuthState::Kind::AuthSessionResolving},
      {"403 without a code", errorReply(403, nullptr), BootstrapStatus::failed,
       AuthState::Kind::AuthSessionResolving},
      {"500 with an AUTH. code", errorReply(500, "AUTH.BROKEN"), BootstrapStatus::failed,
       AuthState::Kind::AuthSessionResolving},
      {"unreachable, nothing remembered", FakeReply::fail(HttpErrorKind::connectionError),
       BootstrapStatus::failed, AuthState::Kind::AuthSessionResolving},
  };
  for (const auto& c : cases) {
    SetUp();
    transport->enqueue(c.listing);
    resolve();
    EXPECT_EQ(controller()->state(), c.status) << c.name;
    EXPECT_EQ(session().kind(), c.session) << c.name;
    EXPECT_EQ(*resets, c.session == AuthState::Kind::Unauthenticated ? 1 : 0) << c.name;
    *resets = 0;
  }
}

TEST_F(AuthBootstrapTest, AFailedStartCanBeRetriedAndUsesTheRememberedWorkspaceWhenTheServerIsAway) {
  transport->enqueue(FakeReply::fail(HttpErrorKind::connectionError));
  resolve();
  EXPECT_EQ(controller()->state(), BootstrapStatus::failed);

  remember(u"5"_s);
  transport->enqueue(FakeReply::fail(HttpErrorKind::receiveTimeout));
  resolve();
  EXPECT_EQ(statuses, (QList<BootstrapStatus>{BootstrapStatus::resolving, BootstrapStatus::failed,
                                              BootstrapStatus::resolving, BootstrapStatus::idle}));
  EXPECT_EQ(session().workspaceId(), u"5"_s);
}

TEST_F(AuthBootstrapTest, ASignOutDuringTheResolutionWinsWhateverTheResolutionGives) {
  const std::vector<std::pair<const char*, FakeReply>> listings = {
      {"resolved", workspacesReply({{4, nullptr}})},
      {"failed", errorReply(500, "SYSTEM.ERROR")},
      {"dead", errorReply(403, "AUTH.FORBIDDEN")},
  };
  for (const auto& [name, listing] : listings) {
    SetUp();
    transport->setResponder([this, reply = listing](const foundation::TransportRequest&) {
      sessionController()->setState(AuthState::unauthenticated());  // the forced sign-out's reset ran
      return reply;
    });
    resolve();
    EXPECT_EQ(session().kind(), AuthState::Kind::Unauthenticated) << name;
    EXPECT_EQ(controller()->state(), BootstrapStatus::idle) << name;
    EXPECT_EQ(*resets, 0) << name;
  }
}

TEST_F(AuthBootstrapTest, ASecondResolveWhileOneRunsDoesNothing) {
  transport->enqueue(workspacesReply({{4, nullptr}}));
  transport->enqueue(testing::tokensReply(u"acc"_s));
  auto c = controller();
  foundation::SharedFuture<void> first(c->resolve());
  ASSERT_EQ(c->state(), BootstrapStatus::resolving);
  foundation::SharedFuture<void> second(c->resolve());
  EXPECT_TRUE(second.isReady());
  ASSERT_TRUE(foundation::testing::spinUntil([&] { return first.isReady(); }, std::chrono::seconds(10)));
  EXPECT_EQ(transport->requests().size(), 2);
  EXPECT_EQ(session().workspaceId(), u"4"_s);
}

TEST_F(AuthBootstrapTest, AUserWithoutAWorkspaceIsOfferedTheFirstPendingInvite) {
  transport->enqueue(workspacesReply({}));
  transport->enqueue(invitesReply({"inv-1", "inv-2"}));
  resolve();
  EXPECT_EQ(session().kind(), AuthState::Kind::AuthenticatedNoWorkspace);
  EXPECT_EQ(pendingInvite(), u"inv-1"_s);

  SetUp();
  transport->enqueue(workspacesReply({}));
  transport->enqueue(FakeReply::fail(HttpErrorKind::connectionError));
  resolve();
  EXPECT_EQ(session().kind(), AuthState::Kind::AuthenticatedNoWorkspace);
  EXPECT_EQ(pendingInvite(), std::nullopt);
  EXPECT_EQ(controller()->state(), BootstrapStatus::idle);
}

TEST_F(AuthBootstrapTest, AfterASignInEveryFailureLandsWithoutAWorkspace) {
  const std::vector<std::pair<const char*, FakeReply>> listings = {
      {"server error", errorReply(500, "SYSTEM.ERROR")},
      {"dead session", errorReply(403, "AUTH.FORBIDDEN")},
      {"unreachable", FakeReply::fail(HttpErrorKind::connectionError)},
  };
  for (const auto& [name, listing] : listings) {
    container = makeContainer({});
    transport->enqueue(listing);
    foundation::ProviderContainer* c = container.get();
    run([c]() -> QCoro::Task<> { co_await resolveAuthStateAfterLogin(c); });
    EXPECT_EQ(session().kind(), AuthState::Kind::AuthenticatedNoWorkspace) << name;
  }
  transport->enqueue(workspacesReply({{6, nullptr}}));
  transport->enqueue(testing::tokensReply(u"acc"_s));
  foundation::ProviderContainer* c = container.get();
  run([c]() -> QCoro::Task<> { co_await resolveAuthStateAfterLogin(c); });
  EXPECT_EQ(session().workspaceId(), u"6"_s);
}

TEST(AuthBootstrapStatusTest, TextsAndTheDeadSessionTest) {
  EXPECT_EQ(toString(BootstrapStatus::failed), u"BootstrapStatus.failed"_s);
  EXPECT_FALSE(
      AuthBootstrapController::isSessionDead(std::make_exception_ptr(foundation::StateError(u"x"_s))));
}

}  // namespace
}  // namespace halvoren
