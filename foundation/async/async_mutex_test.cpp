#include "foundation/async/async_mutex.h"

#include "foundation/async/fake_clock.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace halvoren::foundation {
namespace {

using namespace std::chrono_literals;

QCoro::Task<> holdFor(AsyncMutex& mutex, Clock& clock, Duration d, int id, std::vector<int>* order) {
  auto guard = co_await mutex.lock();
  order->push_back(id);
  co_await clock.delay(d);
}

TEST(AsyncMutexTest, WaitersAreServedInArrivalOrder) {
  FakeClock clock;
  AsyncMutex mutex;
  std::vector<int> order;
  std::vector<QCoro::Task<>> tasks;
  // The later arrivals ask for shorter holds: a mutex that is not FIFO or lets anyone barge shows up here.
  tasks.push_back(holdFor(mutex, clock, 10s, 1, &order));
  tasks.push_back(holdFor(mutex, clock, 1s, 2, &order));
  tasks.push_back(holdFor(mutex, clock, 1s, 3, &order));
  tasks.push_back(holdFor(mutex, clock, 1s, 4, &order));
  EXPECT_EQ(mutex.waiterCount(), 3);
  clock.advance(20s);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_FALSE(mutex.isLocked());
}

TEST(AsyncMutexTest, LockIsReleasedWhenTheHolderThrows) {
  FakeClock clock;
  AsyncMutex mutex;
  auto failing = [&]() -> QCoro::Task<> {
    co_await clock.delay(1s);
    throw std::runtime_error("holder failed");
  };
  auto throwing = [&]() -> QCoro::Task<> { co_await mutex.withLock(failing); };
  EXPECT_THROW(testing::runAsync(clock, throwing), std::runtime_error);
  EXPECT_FALSE(mutex.isLocked());

  auto next = [&]() -> QCoro::Task<int> {
    co_return co_await mutex.withLock([]() -> QCoro::Task<int> { co_return 5; });
  };
  EXPECT_EQ(testing::runAsync(clock, next), 5);
}

TEST(AsyncMutexTest, TheNextWaiterGetsTheLockWithoutAGap) {
  AsyncMutex mutex;
  ASSERT_TRUE(mutex.tryLock());
  bool acquired = false;
  auto waiter = [&]() -> QCoro::Task<> {
    auto guard = co_await mutex.lock();
    acquired = true;
  };
  auto task = waiter();
  mutex.unlock();
  EXPECT_TRUE(mutex.isLocked()) << "handed over, not released";
  EXPECT_FALSE(mutex.tryLock()) << "nobody may slip in before the waiter resumes";
  drainMicrotasks();
  EXPECT_TRUE(acquired);
  EXPECT_FALSE(mutex.isLocked());
}

}  // namespace
}  // namespace halvoren::foundation
