#include "app/core/offline/sync_retry_loop.h"
#include "app/core/offline/list_sync_status.h"
#include "app/core/offline/sync_failure.h"
#include "foundation/async/completer.h"
#include "foundation/async/fake_clock.h"
#include "foundation/di/provider_container.h"
#include "foundation/http/http_exception.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>

namespace halvoren {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using foundation::Duration;
using foundation::FakeClock;

class TestFailure : public Error, public SyncFailure {
 public:
  explicit TestFailure(bool network) : Error(network ? u"unreachable"_s : u"refused"_s), network_(network) {}
  bool isNetwork() const override { return network_; }

 private:
  bool network_;
};

enum class Outcome { ok, network, refused, hold };

// The pass under test: each call takes the next scripted outcome; `hold` waits for the test to release it.
struct Script {
  std::deque<Outcome> outcomes;
  Outcome fallback = Outcome::ok;
  int calls = 0;
  std::optional<foundation::Completer<>> gate;
};

QCoro::Task<> scriptedPass(std::shared_ptr<Script> script) {
  ++script->calls;
  Outcome outcome = script->fallback;
  if (!script->outcomes.empty()) {
    outcome = script->outcomes.front();
    script->outcomes.pop_front();
  }
  switch (outcome) {
    case Outcome::ok:
      co_return;
    case Outcome::network:
      throw TestFailure(true);
    case Outcome::refused:
      throw TestFailure(false);
    case Outcome::hold:
      script->gate.emplace();
      co_await script->gate->future();
      co_return;
  }
}

class SyncRetryLoopTest : public ::testing::Test {
 protected:
  FakeClock clock;
  std::shared_ptr<Script> script = std::make_shared<Script>();
  QList<SyncPhase> phases;
  QList<bool> synced;  // each status's word on whether a pass has succeeded
  int errors = 0;
  std::unique_ptr<SyncRetryLoop> loop = std::make_unique<SyncRetryLoop>(
      clock, [s = script] { return scriptedPass(s); },
      [this](const SyncStatus& s) {
        phases.append(s.phase);
        synced.append(s.synced);
      },
      [this](std::exception_ptr) { ++errors; });

  void release() {
    ASSERT_TRUE(script->gate);
    script->gate->complete();
    clock.flushMicrotasks();
  }

  // Advances through `gaps`, checking that each retry comes exactly after its gap and not a millisecond
  // sooner.
  void expectRetriesAfter(const std::vector<Duration>& gaps) {
    for (Duration gap : gaps) {
      const int before = script->calls;
      clock.advance(gap - 1ms);
      ASSERT_EQ(script->calls, before) << "retried before " << gap.count() << " ms";
      clock.advance(1ms);
      ASSERT_EQ(script->calls, before + 1) << "no retry at " << gap.count() << " ms";
    }
  }
};

TEST_F(SyncRetryLoopTest, NetworkFailuresBackOffWithoutLimitAndSuccessResetsTheBackOff) {
  script->fallback = Outcome::network;
  loop->start();
  EXPECT_EQ(script->calls, 0) << "start() must not run synchronously";
  clock.flushMicrotasks();
  ASSERT_EQ(script->calls, 1);
  expectRetriesAfter({2s, 4s, 8s, 16s, 30s, 30s, 30s});
  EXPECT_EQ(phases.count(SyncPhase::offline), 8) << "every network failure reports offline";
  EXPECT_EQ(errors, 0) << "onError is only for failures other than the network";

  script->outcomes = {Outcome::ok, Outcome::network};
  clock.advance(30s);  // this retry succeeds
  EXPECT_EQ(phases.last(), SyncPhase::idle);
  EXPECT_FALSE(loop->hasPendingRetry());
  loop->pokeNow();  // fails again: the back-off starts over at 2 s
  expectRetriesAfter({2s, 4s});
}

TEST_F(SyncRetryLoopTest, OtherFailuresRetryThreeTimesThenWaitForAPoke) {
  script->fallback = Outcome::refused;
  loop->start();
  clock.flushMicrotasks();
  expectRetriesAfter({30s, 120s, 600s});
  EXPECT_FALSE(loop->hasPendingRetry());
  const int quietCalls = script->calls;
  clock.advance(24h);
  EXPECT_EQ(script->calls, quietCalls) << "no retry after the long schedule ran out";
  EXPECT_EQ(errors, 4);
  EXPECT_FALSE(phases.contains(SyncPhase::offline));

  loop->pokeNow();
  EXPECT_EQ(script->calls, quietCalls + 1) << "a poke runs at once";
  expectRetriesAfter({30s, 120s});  // and restarts the schedule
  EXPECT_EQ(errors, 7);
}

TEST_F(SyncRetryLoopTest, EachKindOfFailureResetsTheOthersSchedule) {
  script->outcomes = {Outcome::refused, Outcome::refused, Outcome::network, Outcome::refused};
  script->fallback = Outcome::network;
  loop->start();
  clock.flushMicrotasks();
  expectRetriesAfter({30s, 120s});  // two refusals, then a network failure
  expectRetriesAfter({2s});         // back-off from its start; then a refusal: long schedule from its start
  expectRetriesAfter({30s});        // network again: the back-off was reset by the refusal
  expectRetriesAfter({2s, 4s});
}

TEST_F(SyncRetryLoopTest, APokeDuringTheBackOffRunsAtOnceButKeepsTheAttemptCount) {
  script->fallback = Outcome::network;
  loop->start();
  clock.flushMicrotasks();
  expectRetriesAfter({2s, 4s});  // the next retry would come after 8 s
  clock.advance(1s);
  loop->pokeNow();
  EXPECT_EQ(script->calls, 4);
  clock.advance(7s);
  EXPECT_EQ(script->calls, 4) << "the poke cancelled the pending retry";
  expectRetriesAfter({16s - 7s});  // the poke's failure armed the fourth step (16 s)
  expectRetriesAfter({30s});
}

TEST_F(SyncRetryLoopTest, PokesDuringAPassGiveOneSilentRepetition) {
  script->outcomes = {Outcome::hold};
  loop->start();
  clock.flushMicrotasks();
  ASSERT_TRUE(loop->isRunning());
  loop->pokeNow();
  loop->pokeNow();
  loop->pokeNow();
  EXPECT_EQ(script->calls, 1);
  release();
  EXPECT_EQ(script->calls, 2) << "three pokes give exactly one more pass";
  EXPECT_EQ(phases, (QList<SyncPhase>{SyncPhase::syncing, SyncPhase::idle}))
      << "the repetition reports nothing of its own";
  EXPECT_FALSE(loop->isRunning());

  phases.clear();
  loop->pokeNow();
  EXPECT_EQ(phases, (QList<SyncPhase>{SyncPhase::idle})) << "after the first success passes refresh silently";
}

// The statuses say that the list holds the server's rows from the first pass that succeeds on, whatever fails
// after it, and not before, whatever failed: what a list showed until then came from the device.
TEST_F(SyncRetryLoopTest, TheStatusesSaySyncedFromTheFirstSuccessOn) {
  script->outcomes = {Outcome::network, Outcome::refused, Outcome::ok, Outcome::network, Outcome::refused};
  loop->start();
  clock.flushMicrotasks();
  for (int poke = 0; poke < 4; ++poke) {
    loop->pokeNow();
    clock.flushMicrotasks();
  }
  EXPECT_EQ(phases,
            (QList<SyncPhase>{SyncPhase::syncing, SyncPhase::offline, SyncPhase::syncing, SyncPhase::idle,
                              SyncPhase::syncing, SyncPhase::idle, SyncPhase::offline, SyncPhase::idle}));
  EXPECT_EQ(synced, (QList<bool>{false, false, false, false, false, true, true, true}));
}

TEST_F(SyncRetryLoopTest, RunAwaitsItsPassAndReturnsAtOnceWhileAnotherRuns) {
  script->outcomes = {Outcome::hold, Outcome::ok};
  auto first = foundation::SharedFuture<void>(loop->run());
  clock.flushMicrotasks();
  EXPECT_FALSE(first.isReady());
  auto second = foundation::SharedFuture<void>(loop->run());
  clock.flushMicrotasks();
  EXPECT_TRUE(second.isReady()) << "a run() during a pass does not wait";
  release();
  EXPECT_TRUE(first.isReady());
  EXPECT_EQ(script->calls, 2) << "the run() during the pass repeated it";

  script->fallback = Outcome::refused;
  foundation::testing::runTask(clock, loop->run());
  EXPECT_TRUE(loop->hasPendingRetry()) << "run() completes once the retry is scheduled";
}

TEST_F(SyncRetryLoopTest, DisposingDuringAPassReportsNothingMoreAndArmsNothing) {
  script->outcomes = {Outcome::hold};
  script->fallback = Outcome::network;
  loop->start();
  clock.flushMicrotasks();
  phases.clear();
  loop.reset();  // the owner goes away mid-pass
  release();
  EXPECT_TRUE(phases.isEmpty());
  EXPECT_EQ(clock.pendingTimerCount(), 0);
}

TEST_F(SyncRetryLoopTest, AStatusCallbackThatThrowsReachesTheAwaiterAndDoesNotWedgeTheLoop) {
  int reports = 0;
  SyncRetryLoop throwing(
      clock, [s = script] { return scriptedPass(s); },
      [&reports](const SyncStatus&) {
        if (++reports == 1) throw std::runtime_error("listener failed");
      });
  EXPECT_THROW(foundation::testing::runTask(clock, throwing.run()), std::runtime_error);
  EXPECT_FALSE(throwing.isRunning());
  foundation::testing::runTask(clock, throwing.run());
  EXPECT_EQ(script->calls, 1) << "the first pass stopped at its syncing report";
}

TEST(ListSyncStatusTest, KeysShareOneHolderAndUnchangedStatusesNotifyNobody) {
  FakeClock clock;
  foundation::ProviderContainer container;
  QList<SyncPhase> seen;
  auto subscription = container.listen(listSyncStatusProvider(u"contacts"_s),
                                       [&](const auto&, const SyncStatus& s) { seen.append(s.phase); });
  auto script = std::make_shared<Script>();
  script->outcomes = {Outcome::ok, Outcome::ok};
  auto holder = container.read(listSyncStatusProvider(u"contacts"_s).notifier());
  SyncRetryLoop loop(
      clock, [script] { return scriptedPass(script); }, [holder](const SyncStatus& s) { holder->set(s); });
  foundation::testing::runTask(clock, loop.run());
  foundation::testing::runTask(clock, loop.run());
  EXPECT_EQ(seen, (QList<SyncPhase>{SyncPhase::syncing, SyncPhase::idle}));
  EXPECT_EQ(container.read(listSyncStatusProvider(u"groups"_s)), SyncStatus::idleStatus());
}

TEST(NetworkFailureTest, TheFeatureFlagWinsOverTheHttpLayer) {
  using foundation::HttpErrorKind;
  using foundation::HttpException;
  const auto unreachable = std::make_exception_ptr(HttpException(HttpErrorKind::connectionError, nullptr));
  EXPECT_TRUE(isNetworkFailure(unreachable));
  EXPECT_TRUE(
      isNetworkFailure(std::make_exception_ptr(HttpException(HttpErrorKind::receiveTimeout, nullptr))));
  EXPECT_FALSE(isNetworkFailure(std::make_exception_ptr(HttpException(HttpErrorKind::cancel, nullptr))));
  EXPECT_FALSE(isNetworkFailure(std::make_exception_ptr(std::runtime_error("bad state"))));
  EXPECT_FALSE(isNetworkFailure(std::make_exception_ptr(TestFailure(false))))
      << "a feature failure whose flag is clear is not a network failure";
  EXPECT_TRUE(isNetworkFailure(std::make_exception_ptr(TestFailure(true))));
}

}  // namespace
}  // namespace halvoren
