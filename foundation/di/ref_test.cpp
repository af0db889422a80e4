#include "foundation/di/ref.h"

#include "foundation/async/debug_print.h"
#include "foundation/async/microtask.h"
#include "foundation/di/di_test_support.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/di/provider_errors.h"

#include <gtest/gtest.h>

namespace halvoren::foundation {
namespace {

using di_testing::Counter;
using di_testing::endTurn;

struct Profile {
  QString name;
  int visits = 0;
  bool operator==(const Profile&) const = default;
};

class ProfileController : public StateNotifier<Profile> {
 public:
  ProfileController() : StateNotifier(Profile{"Ann", 0}) {}
  void set(Profile p) { setState(std::move(p)); }
};

QString describe(const std::optional<int>& previous, int next) {
  return (previous ? QString::number(*previous) : QStringLiteral("none")) + QStringLiteral("->") +
         QString::number(next);
}

// --- watch -----------------------------------------------------------------------------------------------

TEST(RefWatchTest, RebuildsTheDependentAfterRunningTheOldBuildsOnDispose) {
  QStringList log;
  const auto sourceProvider = NotifierProvider<Counter>::keepAlive("sourceProvider");
  const auto doubledProvider = Provider<int>::keepAlive("doubledProvider", [&](Ref& ref) {
    const int n = ref.watch(sourceProvider);
    log << QStringLiteral("build %1").arg(n);
    ref.onDispose([&log, n] { log << QStringLiteral("dispose %1").arg(n); });
    return n * 2;
  });
  ProviderContainer container;
  std::vector<int> heard;
  Subscription listening =
      container.listen(doubledProvider, [&](const auto&, const int& next) { heard.push_back(next); });

  container.read(sourceProvider.notifier())->set(4);
  EXPECT_EQ(log, QStringList({"build 0", "dispose 0"}))
      << "the old build ends as soon as the dependency changes";
  endTurn();
  EXPECT_EQ(log, QStringList({"build 0", "dispose 0", "build 4"}));
  EXPECT_EQ(heard, std::vector<int>({8}));
}

TEST(RefWatchTest, OnDisposeCallbacksRunInReverseOrderOfRegistration) {
  QStringList log;
  const auto serviceProvider = Provider<int>::keepAlive("serviceProvider", [&](Ref& ref) {
    ref.onDispose([&] { log << "first"; });
    ref.onDispose([&] { log << "second"; });
    ref.onDispose([&] { log << "third"; });
    return 0;
  });
  ProviderContainer container;
  container.read(serviceProvider);
  container.invalidate(serviceProvider);
  EXPECT_EQ(log, QStringList({"third", "second", "first"}));
}

TEST(RefWatchTest, ManyChangesInOneTurnRebuildTheDependentOnce) {
  int builds = 0;
  const auto sourceProvider = NotifierProvider<Counter>::keepAlive("sourceProvider");
  const auto labelProvider = Provider<QString>::keepAlive("labelProvider", [&](Ref& ref) {
    ++builds;
    return QString::number(ref.watch(sourceProvider));
  });
  ProviderContainer container;
  QStringList heard;
  Subscription listening =
      container.listen(labelProvider, [&](const auto&, const QString& next) { heard << next; });

  auto source = container.read(sourceProvider.notifier());
  source->set(1);
  source->set(2);
  source->set(3);
  EXPECT_EQ(builds, 1);
  endTurn();
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(heard, QStringList({"3"}));
}

TEST(RefWatchTest, AChainOfDependentsSettlesInOneTurn) {
  const auto sourceProvider = NotifierProvider<Counter>::keepAlive("sourceProvider");
  const auto plusOneProvider =
      Provider<int>::keepAlive("plusOneProvider", [&](Ref& ref) { return ref.watch(sourceProvider) + 1; });
  const auto sumProvider = Provider<int>::keepAlive(
      "sumProvider", [&](Ref& ref) { return ref.watch(sourceProvider) + ref.watch(plusOneProvider); });
  ProviderContainer container;
  std::vector<int> heard;
  Subscription listening =
      container.listen(sumProvider, [&](const auto&, const int& next) { heard.push_back(next); });

  container.read(sourceProvider.notifier())->set(10);
  endTurn();
  // Never a mix of an old and a new value (10 + 1 or 0 + 11).
  EXPECT_EQ(heard, std::vector<int>({21}));
}

TEST(RefWatchTest, DirtyMemberThatNothingListensToIsRebuiltOnlyOnItsNextRead) {
  int builds = 0;
  const auto sourceProvider = NotifierProvider<Counter>::keepAlive("sourceProvider");
  const auto squareProvider = Provider<int>::keepAlive("squareProvider", [&](Ref& ref) {
    ++builds;
    const int n = ref.watch(sourceProvider);
    return n * n;
  });
  ProviderContainer container;
  container.read(squareProvider);
  container.read(sourceProvider.notifier())->set(3);
  endTurn();
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(container.read(squareProvider), 9);
  EXPECT_EQ(builds, 2);
}

TEST(RefWatchTest, RebuiltMemberWithAnEqualValueNotifiesNobody) {
  int dependentBuilds = 0;
  const auto sourceProvider = NotifierProvider<Counter>::keepAlive("sourceProvider");
  const auto parityProvider = Provider<bool>::keepAlive(
      "parityProvider", [&](Ref& ref) { return ref.watch(sourceProvider) % 2 == 0; });
  const auto textProvider = Provider<QString>::keepAlive("textProvider", [&](Ref& ref) {
    ++dependentBuilds;
    return ref.watch(parityProvider) ? QStringLiteral("even") : QStringLiteral("odd");
  });
  ProviderContainer container;
  int heard = 0;
  Subscription onParity = container.listen(parityProvider, [&](const auto&, const auto&) { ++heard; });
  Subscription onText = container.listen(textProvider, [](const auto&, const auto&) {});

  auto source = container.read(sourceProvider.notifier());
  source->set(2);  // even -> even
  endTurn();
  EXPECT_EQ(heard, 0);
  EXPECT_EQ(dependentBuilds, 1);
  source->set(3);  // even -> odd
  endTurn();
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(dependentBuilds, 2);
}

TEST(RefWatchTest, AlwaysNotifyProviderNotifiesEqualValuesToo) {
  const auto sourceProvider = NotifierProvider<Counter>::keepAlive("sourceProvider");
  const auto recipe = [&](Ref& ref) { return ref.watch(sourceProvider) % 2 == 0; };
  const auto changesOnly = Provider<bool>::keepAlive("changesOnly", recipe);
  const auto everyBuild = Provider<bool>::keepAlive("everyBuild", recipe).alwaysNotify();
  ProviderContainer container;
  int changes = 0;
  int builds = 0;
  Subscription a = container.listen(changesOnly, [&](const auto&, const auto&) { ++changes; });
  Subscription b = container.listen(everyBuild, [&](const auto&, const auto&) { ++builds; });

  auto source = container.read(sourceProvider.notifier());
  for (int n : {2, 4, 5}) {
    source->set(n);
    endTurn();
  }
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(builds, 3);
}

TEST(RefWatchTest, DependencyErrorReachesDependentsAndSoDoesTheRecovery) {
  bool failing = true;
  const auto tokenProvider = Provider<QString>::keepAlive("tokenProvider", [&](Ref&) {
    if (failing) throw Error(QStringLiteral("keychain locked"));
    return QStringLiteral("t0k3n");
  });
  const auto headerProvider = Provider<QString>::keepAlive(
      "headerProvider", [&](Ref& ref) { return QStringLiteral("Bearer ") + ref.watch(tokenProvider); });
  ProviderContainer container;
  QStringList heard;
  Subscription listening = container.listen(
      headerProvider, [&](const auto&, const QString& next) { heard << next; }, false,
      [&](std::exception_ptr e) { heard << describeException(e); });
  EXPECT_THROW(container.read(headerProvider), Error);

  failing = false;
  container.invalidate(tokenProvider);
  endTurn();
  EXPECT_EQ(container.read(headerProvider), QStringLiteral("Bearer t0k3n"));
  EXPECT_EQ(heard, QStringList({"Bearer t0k3n"}));
}

// --- cycles ----------------------------------------------------------------------------------------------

// Providers that read themselves are declared at namespace scope, where a recipe can name its own provider.
const Provider<int> selfProvider =
    Provider<int>::keepAlive("selfProvider", [](Ref& ref) { return ref.watch(selfProvider) + 1; });

TEST(RefCycleTest, ReadingAMemberInsideItsOwnBuildThrowsACycleError) {
  ProviderContainer container;
  try {
    container.read(selfProvider);
    ADD_FAILURE() << "no cycle error";
  } catch (const ProviderCycleError& e) {
    EXPECT_EQ(e.message(),
              QStringLiteral("Dependency cycle: selfProvider → selfProvider (a provider was read while "
                             "it was being built)"));
  }
}

extern const Provider<int> pingProvider;
const Provider<int> pongProvider =
    Provider<int>::keepAlive("pongProvider", [](Ref& ref) { return ref.watch(pingProvider) + 1; });
const Provider<int> pingProvider =
    Provider<int>::keepAlive("pingProvider", [](Ref& ref) { return ref.watch(pongProvider) + 1; });

TEST(RefCycleTest, ACycleThroughOtherProvidersThrowsAndSettles) {
  ProviderContainer container;
  try {
    container.read(pingProvider);
    ADD_FAILURE() << "no cycle error";
  } catch (const ProviderCycleError& e) {
    EXPECT_TRUE(e.message().contains(QStringLiteral("pingProvider → pongProvider → pingProvider")))
        << e.what();
  }
  // The members that failed because of each other must not keep rebuilding each other.
  endTurn();
  EXPECT_FALSE(hasPendingMicrotasks());
  EXPECT_THROW(container.read(pongProvider), ProviderCycleError);
  container.invalidate(pingProvider);
  endTurn();
  EXPECT_FALSE(hasPendingMicrotasks());
  EXPECT_THROW(container.read(pingProvider), ProviderCycleError);
}

// --- listen ----------------------------------------------------------------------------------------------

TEST(RefListenTest, ReactsWithoutRebuildingAndEndsWithTheBuild) {
  QStringList log;
  int builds = 0;
  const auto eventsProvider = NotifierProvider<Counter>::keepAlive("eventsProvider");
  const auto configProvider = NotifierProvider<Counter>::keepAlive("configProvider");
  const auto reactorProvider = Provider<int>::keepAlive("reactorProvider", [&](Ref& ref) {
    const int build = ++builds;
    ref.listen(eventsProvider, [&log, build](const std::optional<int>& previous, const int& next) {
      log << QStringLiteral("build %1 saw ").arg(build) + describe(previous, next);
    });
    return ref.watch(configProvider);
  });
  ProviderContainer container;
  Subscription listening = container.listen(reactorProvider, [](const auto&, const auto&) {});
  auto events = container.read(eventsProvider.notifier());

  events->set(1);
  endTurn();
  EXPECT_EQ(builds, 1);
  container.read(configProvider.notifier())->set(9);
  endTurn();
  events->set(2);
  EXPECT_EQ(log, QStringList({"build 1 saw 0->1", "build 2 saw 1->2"}));
}

TEST(RefListenTest, FireImmediatelyDeliversTheCurrentValueWithNoPrevious) {
  QStringList log;
  const auto eventsProvider = NotifierProvider<Counter>::keepAlive("eventsProvider");
  const auto watcherProvider = Provider<int>::keepAlive("watcherProvider", [&](Ref& ref) {
    ref.listen(
        eventsProvider, [&](const auto& previous, const int& next) { log << describe(previous, next); },
        true);
    return 0;
  });
  ProviderContainer container;
  container.read(eventsProvider.notifier())->set(5);
  container.read(watcherProvider);
  EXPECT_EQ(log, QStringList({"none->5"}));
}

TEST(RefListenTest, StateChangeReachesListenersBeforeTheCallReturns) {
  const auto counterProvider = NotifierProvider<Counter>::keepAlive("counterProvider");
  ProviderContainer container;
  QStringList heard;
  Subscription s = container.listen(
      counterProvider, [&](const auto& previous, const int& next) { heard << describe(previous, next); });
  container.read(counterProvider.notifier())->set(1);
  EXPECT_EQ(heard, QStringList({"0->1"}));
}

TEST(RefListenTest, ListenerMayChangeAnotherProvidersStateDuringDelivery) {
  const auto sourceProvider = NotifierProvider<Counter>::keepAlive("sourceProvider");
  const auto mirrorProvider = NotifierProvider<Counter>::keepAlive("mirrorProvider");
  ProviderContainer container;
  QStringList log;
  auto mirror = container.read(mirrorProvider.notifier());
  Subscription onSource = container.listen(sourceProvider, [&](const auto&, const int& next) {
    log << QStringLiteral("source %1").arg(next);
    mirror->set(next * 10);
    log << QStringLiteral("source listener done");
  });
  Subscription onMirror = container.listen(
      mirrorProvider, [&](const auto&, const int& next) { log << QStringLiteral("mirror %1").arg(next); });
  container.read(sourceProvider.notifier())->set(2);
  EXPECT_EQ(log, QStringList({"source 2", "mirror 20", "source listener done"}));
}

TEST(RefListenTest, ListenerThatThrowsIsReportedAndTheOthersStillHear) {
  const auto counterProvider = NotifierProvider<Counter>::keepAlive("counterProvider");
  ProviderContainer container;
  DebugPrintCapture printed;
  int othersHeard = 0;
  Subscription throwing = container.listen(
      counterProvider, [](const auto&, const auto&) { throw Error(QStringLiteral("render failed")); });
  Subscription other = container.listen(counterProvider, [&](const auto&, const auto&) { ++othersHeard; });
  container.read(counterProvider.notifier())->set(1);
  EXPECT_EQ(othersHeard, 1);
  EXPECT_EQ(printed.lines(), QStringList({"[di] a listener of counterProvider threw: render failed"}));
}

// --- select ----------------------------------------------------------------------------------------------

TEST(RefSelectTest, ListenerOnASelectionHearsOnlyChangesOfTheSelectedValue) {
  const auto profileProvider = NotifierProvider<ProfileController>::keepAlive("profileProvider");
  ProviderContainer container;
  QStringList heard;
  Subscription s = container.listen(profileProvider.select([](const Profile& p) { return p.name; }),
                                    [&](const auto&, const QString& next) { heard << next; });
  auto profile = container.read(profileProvider.notifier());
  const std::vector<Profile> updates = {{"Ann", 1}, {"Bob", 1}, {"Bob", 2}, {"Ann", 2}};
  for (const auto& p : updates) profile->set(p);
  EXPECT_EQ(heard, QStringList({"Bob", "Ann"}));
}

TEST(RefSelectTest, WatchingASelectionRebuildsOnlyWhenTheSelectedValueChanges) {
  int builds = 0;
  const auto profileProvider = NotifierProvider<ProfileController>::keepAlive("profileProvider");
  const auto greetingProvider = Provider<QString>::keepAlive("greetingProvider", [&](Ref& ref) {
    ++builds;
    return QStringLiteral("Hi ") + ref.watch(profileProvider.select([](const Profile& p) { return p.name; }));
  });
  ProviderContainer container;
  Subscription s = container.listen(greetingProvider, [](const auto&, const auto&) {});
  auto profile = container.read(profileProvider.notifier());

  profile->set({"Ann", 5});
  endTurn();
  EXPECT_EQ(builds, 1);
  profile->set({"Bob", 5});
  endTurn();
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(container.read(greetingProvider), QStringLiteral("Hi Bob"));
}

// --- the Ref itself --------------------------------------------------------------------------------------

class RefKeeper : public StateNotifier<int> {
 public:
  explicit RefKeeper(Ref& ref) : StateNotifier(0), ref_(ref) {}
  const Ref& ref() const { return ref_; }

 private:
  Ref ref_;
};

TEST(RefTest, RefOfAnEndedBuildRefusesToWork) {
  const auto otherProvider = Provider<int>::keepAlive("otherProvider", [](Ref&) { return 1; });
  const auto keeperProvider = NotifierProvider<RefKeeper>::keepAlive("keeperProvider");
  ProviderContainer container;
  const Ref kept = container.read(keeperProvider.notifier())->ref();
  const LifetimeToken token = kept.lifetimeToken();
  EXPECT_TRUE(kept.mounted());
  EXPECT_EQ(kept.read(otherProvider), 1);

  container.invalidate(keeperProvider);
  EXPECT_FALSE(token);
  EXPECT_FALSE(kept.mounted());
  EXPECT_THROW(kept.read(otherProvider), StateError);
  EXPECT_THROW(kept.onDispose([] {}), StateError);
}

TEST(RefTest, InvalidateSelfRebuildsTheMemberFromInside) {
  int builds = 0;
  const auto pollerProvider = NotifierProvider<RefKeeper>::keepAlive("pollerProvider", [&](Ref& ref) {
    ++builds;
    return std::make_shared<RefKeeper>(ref);
  });
  ProviderContainer container;
  Subscription s = container.listen(pollerProvider.notifier(), [](const auto&, const auto&) {});
  auto first = container.read(pollerProvider.notifier());
  first->ref().invalidateSelf();
  EXPECT_FALSE(first->mounted());
  endTurn();
  EXPECT_EQ(builds, 2);
  EXPECT_NE(container.read(pollerProvider.notifier()), first);
}

TEST(RefTest, GivesAccessToItsContainer) {
  ProviderContainer* seen = nullptr;
  const auto probeProvider = Provider<int>::keepAlive("probeProvider", [&](Ref& ref) {
    seen = &ref.container();
    return 0;
  });
  ProviderContainer container;
  container.read(probeProvider);
  EXPECT_EQ(seen, &container);
}

}  // namespace
}  // namespace halvoren::foundation
