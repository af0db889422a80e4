#include "foundation/async/shared_future.h"

#include "foundation/async/completer.h"
#include "foundation/async/fake_clock.h"
#include "foundation/async/when_all.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

namespace halvoren::foundation {
namespace {

using namespace std::chrono_literals;

// A single-flight loader in the shape the client uses for first reads.
class Loader {
 public:
  Loader(Clock& clock, bool fail) : clock_(clock), fail_(fail) {}
  int runs = 0;

  QCoro::Task<int> get() {
    if (!inFlight_) inFlight_.emplace(load());
    co_return co_await *inFlight_;
  }

 private:
  QCoro::Task<int> load() {
    ++runs;
    co_await clock_.delay(1s);
    if (fail_) throw std::runtime_error("storage unavailable");
    co_return 42;
  }
  Clock& clock_;
  bool fail_;
  std::optional<SharedFuture<int>> inFlight_;
};

QCoro::Task<int> outcome(Loader* loader) {
  try {
    co_return co_await loader->get();
  } catch (const std::runtime_error&) {
    co_return -1;
  }
}

TEST(SharedFutureTest, ThreeCallersShareOneRunAndOneOutcome) {
  struct Case {
    bool fail;
    int expected;
  };
  for (const Case c : {Case{false, 42}, Case{true, -1}}) {
    FakeClock clock;
    Loader loader(clock, c.fail);
    auto all = [&]() -> QCoro::Task<QList<int>> {
      std::vector<QCoro::Task<int>> callers;
      for (int i = 0; i < 3; ++i) callers.push_back(outcome(&loader));
      co_return co_await whenAll(std::move(callers));
    };
    EXPECT_EQ(testing::runAsync(clock, all), (QList<int>{c.expected, c.expected, c.expected}))
        << "fail=" << c.fail;
    EXPECT_EQ(loader.runs, 1) << "fail=" << c.fail;
  }
}

TEST(SharedFutureTest, AwaitingAReadyFutureDoesNotSuspend) {
  auto ready = SharedFuture<int>::value(3);
  EXPECT_TRUE(ready.isReady());
  EXPECT_EQ(ready.result(), 3);
  auto failed = SharedFuture<int>::error(std::make_exception_ptr(std::runtime_error("x")));
  EXPECT_THROW(failed.result(), std::runtime_error);
}

TEST(CompleterTest, WaitersResumeOnALaterTurnWithTheValue) {
  Completer<QString> completer;
  QString seen;
  auto waiter = [&]() -> QCoro::Task<> { seen = co_await completer.future(); };
  auto task = waiter();
  completer.complete(QStringLiteral("done"));
  EXPECT_TRUE(seen.isEmpty()) << "a waiter must not run inside complete()";
  drainMicrotasks();
  EXPECT_EQ(seen, QStringLiteral("done"));
}

TEST(CompleterTest, SecondCompletionIsAnErrorButTryCompleteIsNot) {
  Completer<int> completer;
  completer.complete(1);
  EXPECT_THROW(completer.complete(2), StateError);
  EXPECT_FALSE(completer.tryComplete(3));
  EXPECT_FALSE(completer.tryCompleteError(std::make_exception_ptr(std::runtime_error("x"))));
  EXPECT_EQ(completer.future().result(), 1);
}

TEST(WhenAllTest, WaitsForEveryTaskThenThrowsTheFirstErrorByPosition) {
  FakeClock clock;
  bool slowFinished = false;
  auto failFast = [&]() -> QCoro::Task<int> {
    co_await clock.delay(1s);
    throw std::invalid_argument("first");
  };
  auto slow = [&]() -> QCoro::Task<int> {
    co_await clock.delay(10s);
    slowFinished = true;
    throw std::runtime_error("second");
  };
  auto both = [&]() -> QCoro::Task<QList<int>> {
    std::vector<QCoro::Task<int>> tasks;
    tasks.push_back(failFast());
    tasks.push_back(slow());
    co_return co_await whenAll(std::move(tasks));
  };
  EXPECT_THROW(testing::runAsync(clock, both), std::invalid_argument);
  EXPECT_TRUE(slowFinished);
  EXPECT_EQ(clock.elapsed(), 10s);
}

}  // namespace
}  // namespace halvoren::foundation
