#include "app/core/deeplink/pending_auth_return.h"
#include "app/core/deeplink/pending_church_join.h"

#include "app/core/deeplink/deep_link_test_support.h"

#include "foundation/async/microtask.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/reactive/state_notifier.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

class PendingReturnsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    container = world.container(AuthState::unauthenticated(), nullptr);
    container->read(pendingAuthReturnProvider);  // start-up step "pendingAuthReturn"
  }
  void setSession(AuthState state) {
    container->read(authStateControllerProvider.notifier())->setState(std::move(state));
  }
  std::shared_ptr<PendingAuthReturn> authReturn() {
    return container->read(pendingAuthReturnProvider.notifier());
  }
  std::shared_ptr<PendingChurchJoin> churchJoin() {
    return container->read(pendingChurchJoinProvider.notifier());
  }

  testing::DeepLinkWorld world;
  std::unique_ptr<foundation::ProviderContainer> container;
};

TEST_F(PendingReturnsTest, SignInReturnsToTheHeldLocationAfterItsFrame) {
  authReturn()->setState(u"/invite/tok-1"_s);
  setSession(AuthState::sessionResolving());
  EXPECT_EQ(container->read(pendingAuthReturnProvider), u"/invite/tok-1"_s);

  setSession(AuthState::authenticatedNoWorkspace());
  EXPECT_EQ(container->read(pendingAuthReturnProvider), std::nullopt);
  EXPECT_TRUE(world.navigator->calls.isEmpty()) << "went inside the frame of the state change";
  world.clock->advance(0ms);
  EXPECT_EQ(world.navigator->calls, QStringList({u"go /invite/tok-1"_s}));

  setSession(AuthState::authenticated(u"3"_s));  // nothing held any more
  world.clock->advance(0ms);
  EXPECT_EQ(world.navigator->calls.size(), 1);
}

// Whether the return waits, as the test sets it.
class TestHold : public foundation::StateNotifier<bool> {
 public:
  TestHold() : StateNotifier(false) {}
  void set(bool held) { setState(held); }
};
inline const auto testHoldProvider =
    foundation::NotifierProvider<TestHold>::keepAlive(QStringLiteral("testHoldProvider"));

// The hold, as app/main sets it, also ends when the member signs out: in the same change as the session.
TEST_F(PendingReturnsTest, AHeldReturnGoesAsTheHoldEndsAndNotAfterASignOut) {
  container = world.container(
      AuthState::unauthenticated(), nullptr, {authReturnHeldProvider.overrideWith([](foundation::Ref& ref) {
        return ref.watch(testHoldProvider) &&
               ref.watch(authStateControllerProvider).kind() == AuthState::Kind::Authenticated;
      })});
  container->read(pendingAuthReturnProvider);
  const auto hold = [this](bool held) { container->read(testHoldProvider.notifier())->set(held); };

  hold(true);
  authReturn()->setState(u"/c/grace"_s);
  setSession(AuthState::authenticated(u"3"_s));
  world.clock->advance(0ms);
  EXPECT_TRUE(world.navigator->calls.isEmpty()) << "went while the return was held";
  hold(false);
  foundation::drainMicrotasks();  // the change reaches its listeners; no frame drawn yet
  EXPECT_EQ(world.navigator->calls, QStringList({u"go /c/grace"_s}))
      << "did not go in the turn the hold ended (the router lands the member elsewhere first)";
  hold(true);
  hold(false);
  world.clock->advance(0ms);
  EXPECT_EQ(world.navigator->calls.size(), 1) << "went twice";

  hold(true);
  authReturn()->setState(u"/c/grace/sets/42"_s);
  setSession(AuthState::authenticated(u"4"_s));
  world.clock->advance(0ms);
  EXPECT_EQ(world.navigator->calls.size(), 1) << "went while the return was held";
  setSession(AuthState::unauthenticated());  // the hold ends with it
  world.clock->advance(0ms);
  setSession(AuthState::authenticated(u"4"_s));
  world.clock->advance(0ms);
  EXPECT_EQ(world.navigator->calls.size(), 1) << "a return held at sign-out still went";
}

TEST_F(PendingReturnsTest, AHeldReturnLocationIsDroppedOnSignOut) {
  setSession(AuthState::authenticated(u"3"_s));
  authReturn()->setState(u"/c/grace/sets/42"_s);
  setSession(AuthState::unauthenticated());
  EXPECT_EQ(container->read(pendingAuthReturnProvider), std::nullopt);

  setSession(AuthState::authenticated(u"3"_s));
  world.clock->advance(0ms);
  EXPECT_TRUE(world.navigator->calls.isEmpty());
}

TEST_F(PendingReturnsTest, AcceptConsentsWithoutAHeldChurchJoinChangesNothing) {
  int notified = 0;
  auto subscription = churchJoin()->addListener([&](const auto&, const auto&) { ++notified; });
  const api::JoinWorkspaceConsentItem privacy{u"privacy"_s, u"3"_s, u"h-1"_s};
  churchJoin()->acceptConsents({privacy});
  EXPECT_EQ(container->read(pendingChurchJoinProvider), std::nullopt);
  EXPECT_EQ(notified, 0);
}

TEST_F(PendingReturnsTest, AcceptedConsentsKeepTheChurchAndLastUntilSignOut) {
  const api::JoinWorkspaceConsentItem privacy{u"privacy"_s, u"3"_s, u"h-1"_s};
  churchJoin()->setState(PendingChurchJoinRequest{std::nullopt, u"Grace Church"_s, u"grace"_s});
  QList<api::JoinWorkspaceConsentItem> ticked = {privacy};
  churchJoin()->acceptConsents(ticked);
  ticked.clear();  // the caller's list is not the held one
  const PendingChurchJoinRequest expected{QList<api::JoinWorkspaceConsentItem>{privacy}, u"Grace Church"_s,
                                          u"grace"_s};
  EXPECT_EQ(container->read(pendingChurchJoinProvider), expected);

  setSession(AuthState::sessionResolving());
  setSession(AuthState::authenticated(u"3"_s));
  EXPECT_EQ(container->read(pendingChurchJoinProvider), expected);
  setSession(AuthState::unauthenticated());
  EXPECT_EQ(container->read(pendingChurchJoinProvider), std::nullopt);
}

}  // namespace
}  // namespace halvoren
