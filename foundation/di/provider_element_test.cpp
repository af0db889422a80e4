// Lifetimes of members: auto-dispose at the end of the turn, keep-alive links, and what disposal ends.
#include "foundation/di/provider_element.h"
#include "foundation/di/di_test_support.h"

#include "foundation/async/completer.h"
#include "foundation/async/fake_clock.h"
#include "foundation/async/microtask.h"
#include "foundation/di/async_notifier_provider.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/provider.h"
#include "foundation/di/provider_container.h"

#include <gtest/gtest.h>

#include <chrono>

namespace halvoren::foundation {
namespace {

using di_testing::Counter;
using di_testing::endTurn;

using namespace std::chrono_literals;

TEST(AutoDisposeTest, MemberIsDisposedAtTheEndOfTheTurnItsLastListenerLeft) {
  QStringList log;
  const auto screenProvider = NotifierProvider<Counter>::autoDispose("screenProvider", [&](Ref& ref) {
    ref.onDispose([&] { log << "disposed"; });
    return std::make_shared<Counter>();
  });
  ProviderContainer container;
  Subscription first = container.listen(screenProvider, [](const auto&, const auto&) {});
  Subscription second = container.listen(screenProvider, [](const auto&, const auto&) {});

  first.cancel();
  endTurn();
  EXPECT_TRUE(container.exists(screenProvider));
  second.cancel();
  EXPECT_TRUE(container.exists(screenProvider)) << "not before the end of the turn";
  EXPECT_TRUE(log.isEmpty());
  endTurn();
  EXPECT_FALSE(container.exists(screenProvider));
  EXPECT_EQ(log, QStringList({"disposed"}));
}

TEST(AutoDisposeTest, UnsubscribingAndResubscribingInOneTurnKeepsTheState) {
  int builds = 0;
  const auto formProvider = NotifierProvider<Counter>::autoDispose("formProvider", [&](Ref&) {
    ++builds;
    return std::make_shared<Counter>();
  });
  ProviderContainer container;
  Subscription screen = container.listen(formProvider, [](const auto&, const auto&) {});
  container.read(formProvider.notifier())->set(42);

  screen.cancel();
  screen = container.listen(formProvider, [](const auto&, const auto&) {});
  endTurn();
  EXPECT_EQ(container.read(formProvider), 42);
  EXPECT_EQ(builds, 1);
}

TEST(AutoDisposeTest, MemberThatIsOnlyReadGoesAtTheEndOfTheTurn) {
  int builds = 0;
  const auto previewProvider = Provider<int>::autoDispose("previewProvider", [&](Ref&) { return ++builds; });
  ProviderContainer container;
  EXPECT_EQ(container.read(previewProvider), 1);
  EXPECT_EQ(container.read(previewProvider), 1);
  endTurn();
  EXPECT_FALSE(container.exists(previewProvider));
  EXPECT_EQ(container.read(previewProvider), 2);
}

TEST(AutoDisposeTest, KeepAliveMemberOutlivesItsListeners) {
  const auto sessionProvider = NotifierProvider<Counter>::keepAlive("sessionProvider");
  ProviderContainer container;
  {
    Subscription s = container.listen(sessionProvider, [](const auto&, const auto&) {});
    container.read(sessionProvider.notifier())->set(3);
  }
  endTurn();
  EXPECT_TRUE(container.exists(sessionProvider));
  EXPECT_EQ(container.read(sessionProvider), 3);
}

TEST(AutoDisposeTest, DependencyWatchedByAnAutoDisposeMemberGoesWithIt) {
  QStringList disposed;
  const auto repoProvider = Provider<int>::autoDispose("repoProvider", [&](Ref& ref) {
    ref.onDispose([&] { disposed << "repo"; });
    return 1;
  });
  const auto controllerProvider = Provider<int>::autoDispose("controllerProvider", [&](Ref& ref) {
    ref.onDispose([&] { disposed << "controller"; });
    return ref.watch(repoProvider) + 1;
  });
  ProviderContainer container;
  Subscription screen = container.listen(controllerProvider, [](const auto&, const auto&) {});
  endTurn();
  EXPECT_TRUE(container.exists(repoProvider)) << "a watched member is listened to";

  screen.cancel();
  endTurn();
  EXPECT_FALSE(container.exists(controllerProvider));
  EXPECT_FALSE(container.exists(repoProvider));
  EXPECT_EQ(disposed, QStringList({"controller", "repo"}));
}

TEST(KeepAliveLinkTest, LinkKeepsAnAutoDisposeMemberUntilItIsClosed) {
  KeepAliveLink link;
  const auto catalogueProvider = Provider<int>::autoDispose("catalogueProvider", [&](Ref& ref) {
    link = ref.keepAlive();
    return 1;
  });
  ProviderContainer container;
  {
    Subscription s = container.listen(catalogueProvider, [](const auto&, const auto&) {});
  }
  endTurn();
  EXPECT_TRUE(container.exists(catalogueProvider));
  EXPECT_TRUE(link.isOpen());

  link.close();
  EXPECT_TRUE(container.exists(catalogueProvider)) << "closing lets it go at the end of the turn";
  endTurn();
  EXPECT_FALSE(container.exists(catalogueProvider));
}

TEST(KeepAliveLinkTest, LinkBelongsToTheBuildThatMadeIt) {
  int builds = 0;
  const auto pageProvider = Provider<int>::autoDispose("pageProvider", [&](Ref& ref) {
    if (++builds == 1) ref.keepAlive();  // only the first build asks to be kept
    return builds;
  });
  ProviderContainer container;
  container.read(pageProvider);
  endTurn();
  EXPECT_TRUE(container.exists(pageProvider));
  container.invalidate(pageProvider);
  endTurn();
  EXPECT_FALSE(container.exists(pageProvider));
}

TEST(DisposalTest, EndsCallbacksSubscriptionsTimersAndTheLifetime) {
  FakeClock clock;
  QStringList log;
  LifetimeToken buildToken;
  const auto eventsProvider = NotifierProvider<Counter>::keepAlive("eventsProvider");
  const auto pollerProvider = Provider<int>::autoDispose("pollerProvider", [&](Ref& ref) {
    buildToken = ref.lifetimeToken();
    ref.onDispose([&] { log << "first registered"; });
    ref.onDispose([&] { log << "last registered"; });
    ref.listen(eventsProvider,
               [&](const auto&, const int& next) { log << QStringLiteral("event %1").arg(next); });
    ref.own(clock.periodic(1s, [&] { log << "tick"; }));
    return 0;
  });
  ProviderContainer container;
  auto events = container.read(eventsProvider.notifier());
  {
    Subscription screen = container.listen(pollerProvider, [](const auto&, const auto&) {});
    events->set(1);
    clock.advance(1s);
    EXPECT_TRUE(buildToken);
  }
  endTurn();
  EXPECT_FALSE(container.exists(pollerProvider));
  EXPECT_FALSE(buildToken);
  events->set(2);
  clock.advance(5s);
  EXPECT_EQ(log, QStringList({"event 1", "tick", "last registered", "first registered"}));
}

// Waits for its gate both in build() and in reload(); nothing but the test's probe survives its disposal.
class SlowLoader : public AsyncNotifier<int> {
 public:
  explicit SlowLoader(Completer<int> gate) : gate_(std::move(gate)) {}
  QCoro::Task<int> build() override { co_return co_await gate_.future(); }

  static QCoro::Task<> reload(std::shared_ptr<SlowLoader> self, std::shared_ptr<std::optional<bool>> probe) {
    SlowLoader* loader = self.get();
    auto alive = loader->lifetime().token();
    auto gate = loader->gate_.future();
    self.reset();  // hold nothing while waiting, as a controller method would
    const int value = co_await gate;
    *probe = static_cast<bool>(alive);
    if (!alive) co_return;
    loader->setData(value);
  }

 private:
  Completer<int> gate_;
};

TEST(DisposalTest, CoroutinesResumingAfterDisposalSeeItAndTouchNothing) {
  Completer<int> gate;
  const auto loaderProvider = AsyncNotifierProvider<SlowLoader>::autoDispose(
      "loaderProvider", [&](Ref&) { return std::make_shared<SlowLoader>(gate); });
  ProviderContainer container;
  auto probe = std::make_shared<std::optional<bool>>();
  {
    Subscription screen = container.listen(loaderProvider, [](const auto&, const auto&) {});
    spawn(SlowLoader::reload(container.read(loaderProvider.notifier()), probe), QStringLiteral("[test]"));
  }
  endTurn();
  ASSERT_FALSE(container.exists(loaderProvider));

  // Both the container's wait for build() and reload() resume now, after the notifier was freed; the address
  // sanitizer fails the test if either touches it.
  gate.complete(7);
  endTurn();
  EXPECT_EQ(*probe, std::optional<bool>(false));
}

}  // namespace
}  // namespace halvoren::foundation
