// ctest-label: realtime (the real event loop drains the microtask queue)
#include "foundation/async/spawn.h"

#include "foundation/async/fake_clock.h"
#include "foundation/async/lifetime.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace halvoren::foundation {
namespace {

using namespace std::chrono_literals;

TEST(SpawnTest, FailuresArePrintedWithTheAreaPrefixAndNeverThrown) {
  struct Case {
    std::function<void()> fail;
    QString expected;
  };
  const std::vector<Case> cases = {
      {[] { throw Error(QStringLiteral("sync failed for contacts")); },
       QStringLiteral("[SyncCoordinator] sync failed for contacts")},
      {[] { throw std::runtime_error("disk full"); }, QStringLiteral("[SyncCoordinator] disk full")},
      {[] { throw 42; }, QStringLiteral("[SyncCoordinator] unknown error")},
  };
  for (const auto& c : cases) {
    FakeClock clock;
    DebugPrintCapture printed;
    auto work = [](Clock* clock, std::function<void()> fail) -> QCoro::Task<> {
      co_await clock->delay(1s);
      fail();
    };
    EXPECT_NO_THROW(spawn(work(&clock, c.fail), QStringLiteral("[SyncCoordinator]")));
    EXPECT_TRUE(printed.lines().isEmpty());
    clock.advance(1s);
    EXPECT_EQ(printed.lines(), QStringList{c.expected});
  }
}

TEST(SpawnTest, ACapturingCallableLivesAsLongAsItsWork) {
  FakeClock clock;
  auto counter = std::make_shared<int>(0);
  std::weak_ptr<int> watch = counter;
  {
    // The lambda and its captures are moved into the coroutine frame; the temporary dies here.
    spawn(
        [&clock, counter = std::move(counter)]() -> QCoro::Task<> {
          co_await clock.delay(5s);
          ++*counter;
        },
        QStringLiteral("[test]"));
  }
  EXPECT_FALSE(watch.expired()) << "captures must be kept while the work is suspended";
  clock.advance(5s);
  EXPECT_TRUE(watch.expired()) << "and released when it finishes";
}

TEST(MicrotaskTest, RunInPostingOrderIncludingThosePostedWhileDraining) {
  std::vector<int> order;
  postMicrotask([&] {
    order.push_back(1);
    postMicrotask([&] { order.push_back(3); });
  });
  postMicrotask([&] { order.push_back(2); });
  EXPECT_TRUE(order.empty());
  drainMicrotasks();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(MicrotaskTest, TheEventLoopDrainsTheQueue) {
  bool ran = false;
  postMicrotask([&] { ran = true; });
  EXPECT_TRUE(testing::spinUntil([&] { return ran; }, 5s));
}

TEST(LifetimeTest, TokensSeeTheEndOfTheirLifetime) {
  LifetimeToken early;
  {
    Lifetime lifetime;
    early = lifetime.token();
    auto second = lifetime.token();
    EXPECT_TRUE(early);
    lifetime.end();
    EXPECT_FALSE(second);
  }
  EXPECT_FALSE(early);
  EXPECT_FALSE(LifetimeToken());
}

TEST(LifetimeTest, ACoroutineChecksItsOwnerAfterAnAwait) {
  FakeClock clock;
  struct Owner {
    Lifetime lifetime;
    int touched = 0;
  };
  auto owner = std::make_unique<Owner>();
  bool sawOwnerGone = false;
  auto work = [](Clock* clock, Owner* owner, bool* sawGone) -> QCoro::Task<> {
    auto alive = owner->lifetime.token();
    co_await clock->delay(1s);
    if (!alive) {
      *sawGone = true;
      co_return;
    }
    ++owner->touched;
  };
  spawn(work(&clock, owner.get(), &sawOwnerGone), QStringLiteral("[test]"));
  owner.reset();
  clock.advance(1s);  // under ASan, touching the owner here would be a use after free
  EXPECT_TRUE(sawOwnerGone);
}

}  // namespace
}  // namespace halvoren::foundation
