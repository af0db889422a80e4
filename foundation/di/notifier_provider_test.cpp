#include "foundation/di/notifier_provider.h"

#include "foundation/async/microtask.h"
#include "foundation/di/di_test_support.h"
#include "foundation/di/provider.h"
#include "foundation/di/provider_container.h"

#include <gtest/gtest.h>

#include <variant>

namespace halvoren::foundation {
namespace {

using di_testing::endTurn;

// A session state whose signed-in variant must be seen on every assignment, as a fresh sign-in of the same
// user has to reach listeners again.
struct SignedOut {
  bool operator==(const SignedOut&) const = default;
};
struct SignedIn {
  qint64 userId = 0;
  bool operator==(const SignedIn&) const = default;
};
using AuthState = std::variant<SignedOut, SignedIn>;

class AuthController : public StateNotifier<AuthState> {
 public:
  explicit AuthController(NotifyPolicy policy) : StateNotifier(SignedOut{}, policy) {}
  void signIn(qint64 userId) { setState(SignedIn{userId}); }
};

TEST(NotifierProviderTest, NotifyPolicyOfTheNotifierDecidesWhichAssignmentsAreHeard) {
  struct Case {
    const char* name;
    NotifyPolicy policy;
    int expectedNotifications;
  };
  const std::vector<Case> cases = {{"changes only", NotifyPolicy::WhenChanged, 2},
                                   {"every assignment", NotifyPolicy::Always, 3}};
  for (const auto& c : cases) {
    const auto authProvider = NotifierProvider<AuthController>::keepAlive(
        "authStateProvider", [policy = c.policy](Ref&) { return std::make_shared<AuthController>(policy); });
    ProviderContainer container;
    int heard = 0;
    Subscription s = container.listen(authProvider, [&](const auto&, const auto&) { ++heard; });
    auto auth = container.read(authProvider.notifier());
    auth->signIn(7);
    auth->signIn(7);
    auth->signIn(8);
    EXPECT_EQ(heard, c.expectedNotifications) << c.name;
  }
}

const auto startValueProvider = Provider<int>::keepAlive("startValueProvider", [](Ref&) { return 10; });

// Made by the default recipe, from a Ref.
class StartedCounter : public StateNotifier<int> {
 public:
  explicit StartedCounter(Ref& ref) : StateNotifier(ref.watch(startValueProvider)) {}
  void increment() { setState(state() + 1); }
};

class Start : public StateNotifier<int> {
 public:
  Start() : StateNotifier(10) {}
  void set(int value) { setState(value); }
};

TEST(NotifierProviderTest, WatchingGivesTheStateAndNotifierGivesTheController) {
  const auto counterProvider = NotifierProvider<StartedCounter>::keepAlive("counterProvider");
  ProviderContainer container;
  EXPECT_EQ(container.read(counterProvider), 10);
  container.read(counterProvider.notifier())->increment();
  EXPECT_EQ(container.read(counterProvider), 11);
}

TEST(NotifierProviderTest, RebuildDisposesTheOldNotifierAndMakesANewOne) {
  const auto startProvider = NotifierProvider<Start>::keepAlive("startProvider");
  class Follower : public StateNotifier<int> {
   public:
    Follower(int start) : StateNotifier(start) {}
  };
  const auto followerProvider = NotifierProvider<Follower>::keepAlive(
      "followerProvider", [&](Ref& ref) { return std::make_shared<Follower>(ref.watch(startProvider)); });
  ProviderContainer container;
  std::vector<int> heard;
  Subscription s =
      container.listen(followerProvider, [&](const auto&, const int& next) { heard.push_back(next); });
  auto before = container.read(followerProvider.notifier());

  container.read(startProvider.notifier())->set(20);
  EXPECT_FALSE(before->mounted()) << "a notifier knows it was disposed";
  endTurn();
  auto after = container.read(followerProvider.notifier());
  EXPECT_NE(after, before);
  EXPECT_TRUE(after->mounted());
  EXPECT_EQ(heard, std::vector<int>({20}));
}

TEST(NotifierProviderTest, WatchingTheNotifierRebuildsOnlyForANewNotifier) {
  const auto startProvider = NotifierProvider<Start>::keepAlive("startProvider");
  class Follower : public StateNotifier<int> {
   public:
    Follower(int start) : StateNotifier(start) {}
    void set(int value) { setState(value); }
  };
  const auto followerProvider = NotifierProvider<Follower>::keepAlive(
      "followerProvider", [&](Ref& ref) { return std::make_shared<Follower>(ref.watch(startProvider)); });
  int builds = 0;
  const auto userProvider = Provider<std::shared_ptr<Follower>>::keepAlive("userProvider", [&](Ref& ref) {
    ++builds;
    return ref.watch(followerProvider.notifier());
  });
  ProviderContainer container;
  Subscription s = container.listen(userProvider, [](const auto&, const auto&) {});

  container.read(followerProvider.notifier())->set(99);
  endTurn();
  EXPECT_EQ(builds, 1);
  container.read(startProvider.notifier())->set(20);
  endTurn();
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(container.read(userProvider), container.read(followerProvider.notifier()));
}

TEST(NotifierProviderTest, ConstructorThatThrowsLeavesTheMemberInError) {
  class Broken : public StateNotifier<int> {
   public:
    Broken() : StateNotifier(0) { throw Error(QStringLiteral("no settings")); }
  };
  const auto brokenProvider = NotifierProvider<Broken>::keepAlive("brokenProvider");
  ProviderContainer container;
  EXPECT_THROW(container.read(brokenProvider), Error);
  EXPECT_THROW(container.read(brokenProvider.notifier()), Error);
}

TEST(NotifierProviderTest, OverrideReplacesTheControllerWithAFake) {
  class Session : public StateNotifier<QString> {
   public:
    Session() : StateNotifier(QStringLiteral("real")) {}
  };
  class FakeSession : public Session {
   public:
    FakeSession() { setState(QStringLiteral("fake")); }
  };
  const auto sessionProvider = NotifierProvider<Session>::keepAlive("sessionProvider");
  ProviderContainer container(
      {sessionProvider.overrideWith([](Ref&) { return std::make_shared<FakeSession>(); })});
  EXPECT_EQ(container.read(sessionProvider), QStringLiteral("fake"));
}

}  // namespace
}  // namespace halvoren::foundation
