#include "foundation/di/provider_container.h"

#include "foundation/async/microtask.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/di_test_support.h"
#include "foundation/di/family.h"
#include "foundation/di/future_provider.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/provider.h"
#include "foundation/di/provider_errors.h"

#include <gtest/gtest.h>

namespace halvoren::foundation {
namespace {

using di_testing::Counter;
using di_testing::endTurn;

// The end of the current event-loop turn, where the container rebuilds and disposes.

TEST(ProviderContainerTest, BuildsAMemberLazilyAndOnlyOnce) {
  int builds = 0;
  const auto numberProvider =
      Provider<int>::keepAlive("numberProvider", [&builds](Ref&) { return ++builds * 10; });
  ProviderContainer container;

  EXPECT_FALSE(container.exists(numberProvider));
  EXPECT_EQ(builds, 0);
  EXPECT_EQ(container.read(numberProvider), 10);
  EXPECT_EQ(container.read(numberProvider), 10);
  EXPECT_EQ(builds, 1);
  EXPECT_TRUE(container.exists(numberProvider));
}

TEST(ProviderContainerTest, ContainersKeepSeparateMembersOfOneProvider) {
  const auto counterProvider = NotifierProvider<Counter>::keepAlive("counterProvider");
  ProviderContainer first;
  ProviderContainer second;
  first.read(counterProvider.notifier())->set(5);
  EXPECT_EQ(first.read(counterProvider), 5);
  EXPECT_EQ(second.read(counterProvider), 0);
}

TEST(ProviderContainerTest, ReadCreatesNoDependency) {
  const auto sourceProvider = NotifierProvider<Counter>::keepAlive("sourceProvider");
  int builds = 0;
  const auto readerProvider = Provider<int>::keepAlive("readerProvider", [&](Ref& ref) {
    ++builds;
    return ref.read(sourceProvider);
  });
  ProviderContainer container;
  Subscription listening = container.listen(readerProvider, [](const auto&, const auto&) {});

  container.read(sourceProvider.notifier())->set(5);
  endTurn();
  EXPECT_EQ(container.read(readerProvider), 0);
  EXPECT_EQ(builds, 1);
}

TEST(ProviderContainerTest, BuildErrorIsRethrownOnEveryReadUntilTheMemberIsRebuilt) {
  bool failing = true;
  int builds = 0;
  const auto configProvider = Provider<int>::keepAlive("configProvider", [&](Ref&) {
    ++builds;
    if (failing) throw Error(QStringLiteral("config unreadable"));
    return 7;
  });
  ProviderContainer container;

  for (int attempt = 0; attempt < 3; ++attempt) {
    try {
      container.read(configProvider);
      ADD_FAILURE() << "read did not throw";
    } catch (const Error& e) {
      EXPECT_EQ(e.message(), QStringLiteral("config unreadable"));
    }
    failing = false;  // the error is kept, not retried on read
  }
  EXPECT_EQ(builds, 1);

  container.invalidate(configProvider);
  EXPECT_EQ(container.read(configProvider), 7);
}

TEST(ProviderContainerTest, ListenerHearsBuildErrorsAndTheRecovery) {
  bool failing = false;
  const auto sourceProvider = NotifierProvider<Counter>::keepAlive("sourceProvider");
  const auto derivedProvider = Provider<int>::keepAlive("derivedProvider", [&](Ref& ref) {
    const int n = ref.watch(sourceProvider);
    if (failing) throw Error(QStringLiteral("bad ") + QString::number(n));
    return n;
  });
  ProviderContainer container;
  QStringList heard;
  Subscription listening = container.listen(
      derivedProvider,
      [&](const std::optional<int>& previous, const int& next) {
        heard << QStringLiteral("%1->%2")
                     .arg(previous ? QString::number(*previous) : QStringLiteral("none"))
                     .arg(next);
      },
      false, [&](std::exception_ptr error) { heard << describeException(error); });

  failing = true;
  container.read(sourceProvider.notifier())->set(1);
  endTurn();
  failing = false;
  container.read(sourceProvider.notifier())->set(2);
  endTurn();
  EXPECT_EQ(heard, QStringList({QStringLiteral("bad 1"), QStringLiteral("none->2")}));
}

TEST(ProviderContainerTest, ProviderWithoutDefaultThrowsNotImplementedNamingIt) {
  struct Case {
    QString name;
    QString message;
    QString expected;
  };
  const std::vector<Case> cases = {
      {"httpClientProvider", "httpClientProvider must be overridden in main",
       "httpClientProvider must be overridden in main"},
      {"clockProvider", "override it in main", "clockProvider: override it in main"},
      {"secureStorageProvider", "",
       "secureStorageProvider has no default: override it when creating the ProviderContainer"},
  };
  for (const auto& c : cases) {
    const auto provider = Provider<int>::mustOverride(c.name, c.message);
    ProviderContainer container;
    try {
      container.read(provider);
      ADD_FAILURE() << "no error for " << c.name.toStdString();
    } catch (const ProviderNotImplementedError& e) {
      EXPECT_EQ(e.message(), c.expected);
      EXPECT_EQ(e.providerName(), c.name);
    }
  }
}

TEST(ProviderContainerTest, EveryKindWithoutDefaultThrowsOnReadUnlessOverridden) {
  const auto notifierProvider = NotifierProvider<Counter>::mustOverride("sessionControllerProvider");
  const auto futureProvider = FutureProvider<int>::mustOverride("bootstrapProvider");
  const auto family = ProviderFamily<int, int>::mustOverride("pageProvider");
  {
    ProviderContainer container;
    EXPECT_THROW(container.read(notifierProvider), ProviderNotImplementedError);
    EXPECT_THROW(container.read(futureProvider), ProviderNotImplementedError);
    EXPECT_THROW(container.read(family(3)), ProviderNotImplementedError);
  }
  ProviderContainer container({
      notifierProvider.overrideWith([](Ref&) { return std::make_shared<Counter>(); }),
      family.overrideWith([](Ref&, const int& page) { return page * 100; }),
  });
  EXPECT_EQ(container.read(notifierProvider), 0);
  EXPECT_EQ(container.read(family(3)), 300);
}

TEST(ProviderContainerTest, RecipeOverrideIsBuiltOnDemandAndReadsOtherProviders) {
  const auto baseUrlProvider = Provider<QString>::mustOverride("baseUrlProvider");
  const auto endpointProvider = Provider<QString>::keepAlive(
      "endpointProvider", [](Ref&) { return QStringLiteral("https://prod/api"); });
  int overrideBuilds = 0;
  // The recipe reads a provider overridden later in the list: all overrides are in place before any build.
  ProviderContainer container({
      endpointProvider.overrideWith([&](Ref& ref) {
        ++overrideBuilds;
        return ref.read(baseUrlProvider) + QStringLiteral("/api");
      }),
      baseUrlProvider.overrideWithValue(QStringLiteral("https://test")),
  });
  EXPECT_EQ(overrideBuilds, 0);
  EXPECT_EQ(container.read(endpointProvider), QStringLiteral("https://test/api"));
  EXPECT_EQ(overrideBuilds, 1);
}

TEST(ProviderContainerTest, FirstMatchingOverrideWinsForAFamilyMember) {
  const auto labelProvider = ProviderFamily<QString, int>::keepAlive(
      "labelProvider", [](Ref&, const int& n) { return QString::number(n); });
  const auto memberOverride = labelProvider(1).overrideWithValue(QStringLiteral("member"));
  const auto familyOverride =
      labelProvider.overrideWith([](Ref&, const int& n) { return QStringLiteral("family %1").arg(n); });
  {
    ProviderContainer container({memberOverride, familyOverride});
    EXPECT_EQ(container.read(labelProvider(1)), QStringLiteral("member"));
    EXPECT_EQ(container.read(labelProvider(2)), QStringLiteral("family 2"));
  }
  {
    ProviderContainer container({familyOverride, memberOverride});
    EXPECT_EQ(container.read(labelProvider(1)), QStringLiteral("family 1"));
  }
}

TEST(ProviderContainerTest, OverridingTheSameTargetTwiceIsRejected) {
  const auto flagProvider = Provider<bool>::keepAlive("flagProvider", [](Ref&) { return false; });
  EXPECT_THROW(
      ProviderContainer({flagProvider.overrideWithValue(true), flagProvider.overrideWithValue(false)}),
      StateError);
}

TEST(ProviderContainerTest, InvalidateEndsTheBuildAtOnceAndRebuildsWhenNeeded) {
  QStringList log;
  int builds = 0;
  const auto sessionProvider = Provider<int>::keepAlive("sessionProvider", [&](Ref& ref) {
    const int n = ++builds;
    log << QStringLiteral("build %1").arg(n);
    ref.onDispose([&log, n] { log << QStringLiteral("dispose %1").arg(n); });
    return n;
  });
  ProviderContainer container;
  container.read(sessionProvider);

  container.invalidate(sessionProvider);
  EXPECT_EQ(log, QStringList({"build 1", "dispose 1"}));
  endTurn();
  EXPECT_EQ(builds, 1) << "nothing listens: rebuilt only when read";
  EXPECT_EQ(container.read(sessionProvider), 2);

  std::vector<int> heard;
  Subscription listening =
      container.listen(sessionProvider, [&](const auto&, const int& next) { heard.push_back(next); });
  container.invalidate(sessionProvider);
  EXPECT_TRUE(heard.empty());
  endTurn();
  EXPECT_EQ(heard, std::vector<int>({3}));

  EXPECT_EQ(container.refresh(sessionProvider), 4);
}

TEST(ProviderContainerTest, ExistsNeverCreatesAMember) {
  int builds = 0;
  const auto lazyProvider = Provider<int>::keepAlive("lazyProvider", [&](Ref&) { return ++builds; });
  ProviderContainer container;
  EXPECT_FALSE(container.exists(lazyProvider));
  container.invalidate(lazyProvider);
  EXPECT_FALSE(container.exists(lazyProvider));
  EXPECT_EQ(builds, 0);
}

TEST(ProviderContainerTest, DisposeGoesFromDependentsToTheirDependencies) {
  QStringList disposed;
  const auto track = [&disposed](Ref& ref, const QString& name) {
    ref.onDispose([&disposed, name] { disposed << name; });
  };
  const auto a = Provider<int>::keepAlive("a", [&](Ref& ref) {
    track(ref, "a");
    return 1;
  });
  const auto b = Provider<int>::keepAlive("b", [&](Ref& ref) {
    track(ref, "b");
    return ref.watch(a) + 1;
  });
  const auto c = Provider<int>::keepAlive("c", [&](Ref& ref) {
    track(ref, "c");
    return ref.watch(b) + 1;
  });
  const auto d = Provider<int>::keepAlive("d", [&](Ref& ref) {
    track(ref, "d");
    ref.listen(a, [](const auto&, const auto&) {});
    return 0;
  });
  auto container = std::make_unique<ProviderContainer>();
  // c is created first and a last: neither creation order nor its reverse is the dependency order.
  container->read(c);
  container->read(d);
  Subscription external = container->listen(a, [](const auto&, const auto&) {});

  container->dispose();
  ASSERT_EQ(disposed.size(), 4);
  EXPECT_LT(disposed.indexOf("c"), disposed.indexOf("b"));
  EXPECT_LT(disposed.indexOf("b"), disposed.indexOf("a"));
  EXPECT_LT(disposed.indexOf("d"), disposed.indexOf("a"));
  EXPECT_FALSE(external.isActive());
  EXPECT_THROW(container->read(a), StateError);

  disposed.clear();
  container.reset();  // destroying a disposed container does nothing more
  EXPECT_TRUE(disposed.isEmpty());
}

TEST(ProviderContainerTest, DestroyingTheContainerDisposesEveryMember) {
  QStringList disposed;
  const auto keptProvider = Provider<int>::keepAlive("keptProvider", [&](Ref& ref) {
    ref.onDispose([&] { disposed << "kept"; });
    return 1;
  });
  {
    ProviderContainer container;
    container.read(keptProvider);
  }
  EXPECT_EQ(disposed, QStringList({"kept"}));
}

TEST(ProviderContainerTest, ContainerListenDeliversUntilTheSubscriptionEnds) {
  const auto counterProvider = NotifierProvider<Counter>::keepAlive("counterProvider");
  ProviderContainer container;
  std::vector<std::pair<std::optional<int>, int>> heard;
  Subscription subscription = container.listen(
      counterProvider,
      [&](const std::optional<int>& previous, const int& next) { heard.emplace_back(previous, next); }, true);
  auto counter = container.read(counterProvider.notifier());
  counter->set(1);
  subscription.cancel();
  counter->set(2);
  const std::vector<std::pair<std::optional<int>, int>> expected = {{std::nullopt, 0}, {0, 1}};
  EXPECT_EQ(heard, expected);
}

}  // namespace
}  // namespace halvoren::foundation
