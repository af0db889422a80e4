#include "foundation/di/future_provider.h"

#include "foundation/async/completer.h"
#include "foundation/async/fake_clock.h"
#include "foundation/async/microtask.h"
#include "foundation/di/di_test_support.h"
#include "foundation/di/provider_container.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

#include <chrono>

namespace halvoren::foundation {
namespace {

using di_testing::shown;

using di_testing::endTurn;
using di_testing::Gates;

using namespace std::chrono_literals;
using testing::runAsync;

QCoro::Task<int> valueAfter(Clock* clock, Duration delay, int value) {
  co_await clock->delay(delay);
  co_return value;
}

QCoro::Task<int> failureAfter(Clock* clock, Duration delay, QString message) {
  co_await clock->delay(delay);
  throw Error(message);
}

TEST(FutureProviderTest, IsLoadingUntilItsTaskSettlesThenHoldsTheData) {
  Gates gates;
  const auto countProvider =
      FutureProvider<int>::keepAlive("countProvider", [&](Ref) { return gates.next(); });
  ProviderContainer container;
  QStringList heard;
  Subscription s =
      container.listen(countProvider, [&](const auto&, const AsyncValue<int>& v) { heard << shown(v); });

  EXPECT_EQ(shown(container.read(countProvider)), QStringLiteral("loading"));
  gates.builds[0].complete(5);
  endTurn();
  EXPECT_EQ(container.read(countProvider), AsyncValue<int>::data(5));
  EXPECT_EQ(heard, QStringList({"data 5"}));
}

TEST(FutureProviderTest, RebuildLoadsCarryingThePreviousValueAndAFailureKeepsIt) {
  Gates gates;
  const auto countProvider =
      FutureProvider<int>::keepAlive("countProvider", [&](Ref) { return gates.next(); });
  ProviderContainer container;
  QStringList heard;
  Subscription s =
      container.listen(countProvider, [&](const auto&, const AsyncValue<int>& v) { heard << shown(v); });

  gates.builds[0].complete(1);
  endTurn();
  container.invalidate(countProvider);
  endTurn();
  EXPECT_TRUE(container.read(countProvider).isReloading());
  gates.builds[1].completeError(std::make_exception_ptr(Error(QStringLiteral("offline"))));
  endTurn();
  container.invalidate(countProvider);
  endTurn();
  gates.builds[2].complete(3);
  endTurn();
  EXPECT_EQ(heard, QStringList({"data 1", "loading 1", "error 1 !offline", "loading 1 !offline", "data 3"}));
}

TEST(FutureProviderTest, RecipeThatThrowsBeforeItsTaskExistsYieldsAnErrorValue) {
  const auto brokenProvider = FutureProvider<int>::keepAlive(
      "brokenProvider", [](Ref) -> QCoro::Task<int> { throw Error(QStringLiteral("no api")); });
  ProviderContainer container;
  EXPECT_EQ(shown(container.read(brokenProvider)), QStringLiteral("error !no api"));
}

TEST(FutureProviderTest, CompletionOfASupersededBuildIsDropped) {
  Gates gates;
  const auto countProvider =
      FutureProvider<int>::keepAlive("countProvider", [&](Ref) { return gates.next(); });
  ProviderContainer container;
  QStringList heard;
  Subscription s =
      container.listen(countProvider, [&](const auto&, const AsyncValue<int>& v) { heard << shown(v); });

  container.invalidate(countProvider);
  endTurn();
  ASSERT_EQ(gates.builds.size(), 2u);
  gates.builds[1].complete(2);
  endTurn();
  gates.builds[0].complete(1);
  endTurn();
  EXPECT_EQ(container.read(countProvider), AsyncValue<int>::data(2));
  EXPECT_EQ(heard, QStringList({"data 2"}));
}

TEST(FutureProviderTest, FutureGivesTheValueOrThrowsTheErrorOfTheCurrentBuild) {
  FakeClock clock;
  const auto okProvider =
      FutureProvider<int>::keepAlive("okProvider", [&](Ref) { return valueAfter(&clock, 2s, 5); });
  const auto failingProvider = FutureProvider<int>::keepAlive(
      "failingProvider", [&](Ref) { return failureAfter(&clock, 2s, QStringLiteral("server said no")); });
  ProviderContainer container;

  EXPECT_EQ(runAsync(clock, [&]() -> QCoro::Task<int> { co_return co_await container.future(okProvider); }),
            5);
  try {
    runAsync(clock, [&]() -> QCoro::Task<int> { co_return co_await container.future(failingProvider); });
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.message(), QStringLiteral("server said no"));
  }
}

TEST(FutureProviderTest, WaiterGetsTheOutcomeOfTheBuildThatSupersededTheOneItWaitedFor) {
  FakeClock clock;
  Gates gates;
  const auto countProvider =
      FutureProvider<int>::keepAlive("countProvider", [&](Ref) { return gates.next(); });
  ProviderContainer container;
  const int value = runAsync(clock, [&]() -> QCoro::Task<int> {
    auto waiting = container.future(countProvider);
    container.invalidate(countProvider);
    co_await nextTurn();  // the container rebuilds at the end of the turn
    gates.builds.at(1).complete(2);
    gates.builds.at(0).complete(1);
    co_return co_await std::move(waiting);
  });
  EXPECT_EQ(value, 2);
}

TEST(FutureProviderTest, AwaitingTheFutureKeepsAnAutoDisposeMemberAlive) {
  FakeClock clock;
  int builds = 0;
  const auto lastVitrineProvider = FutureProvider<int>::autoDispose("lastVitrineProvider", [&](Ref) {
    ++builds;
    return valueAfter(&clock, 10s, 42);
  });
  ProviderContainer container;
  EXPECT_EQ(runAsync(clock,
                     [&]() -> QCoro::Task<int> { co_return co_await container.future(lastVitrineProvider); }),
            42);
  EXPECT_EQ(builds, 1);
  endTurn();
  EXPECT_FALSE(container.exists(lastVitrineProvider));
}

TEST(FutureProviderTest, OverrideByValueIsDataAtOnce) {
  const auto remoteConfigProvider = FutureProvider<int>::mustOverride("remoteConfigProvider");
  ProviderContainer container({remoteConfigProvider.overrideWithValue(12)});
  EXPECT_EQ(container.read(remoteConfigProvider), AsyncValue<int>::data(12));
}

QCoro::Task<int> plusOne(Ref ref, const FutureProvider<int>* source) {
  co_return co_await ref.future(*source) + 1;
}

TEST(FutureProviderTest, MemberAwaitingAnotherIsRecomputedWhenThatOneStartsANewBuild) {
  Gates gates;
  int dependentBuilds = 0;
  const auto sourceProvider =
      FutureProvider<int>::keepAlive("sourceProvider", [&](Ref) { return gates.next(); });
  const auto nextProvider = FutureProvider<int>::keepAlive("nextProvider", [&](Ref ref) {
    ++dependentBuilds;
    return plusOne(std::move(ref), &sourceProvider);
  });
  ProviderContainer container;
  QStringList heard;
  Subscription s =
      container.listen(nextProvider, [&](const auto&, const AsyncValue<int>& v) { heard << shown(v); });

  gates.builds[0].complete(1);
  endTurn();
  EXPECT_EQ(dependentBuilds, 1) << "the source settling is not a new build";
  container.invalidate(sourceProvider);
  endTurn();
  gates.builds[1].complete(10);
  endTurn();
  EXPECT_EQ(dependentBuilds, 2);
  EXPECT_EQ(heard, QStringList({"data 2", "loading 2", "data 11"}));
}

}  // namespace
}  // namespace halvoren::foundation
