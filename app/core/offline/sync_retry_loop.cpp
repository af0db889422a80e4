#include "app/core/offline/sync_retry_loop.h"

#include "app/core/offline/sync_failure.h"
#include "foundation/async/clock.h"
#include "foundation/async/microtask.h"
#include "foundation/async/spawn.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace halvoren {

using namespace std::chrono_literals;

namespace {
constexpr foundation::Duration kFirstNetworkDelay = 2s;
constexpr foundation::Duration kMaxNetworkDelay = 30s;
constexpr int kMaxDoublings = 8;
}  // namespace

// Shared with the passes in flight, so that a pass may outlive the loop object that started it.
struct SyncRetryLoop::State {
  std::shared_ptr<foundation::Clock> clockOwner;  // null when the caller keeps the clock alive
  foundation::Clock& clock;
  PassTask task;
  StatusCallback onStatus;
  ErrorCallback onError;
  QList<foundation::Duration> nonNetworkDelays;
  foundation::Timer retryTimer;
  bool running = false;
  bool rerunRequested = false;
  bool hasSucceeded = false;
  int networkAttempt = 0;
  int nonNetworkStep = 0;
  bool disposed = false;

  State(std::shared_ptr<foundation::Clock> owner, foundation::Clock& c, PassTask t, StatusCallback s,
        ErrorCallback e, QList<foundation::Duration> d)
      : clockOwner(std::move(owner)),
        clock(c),
        task(std::move(t)),
        onStatus(std::move(s)),
        onError(std::move(e)),
        nonNetworkDelays(std::move(d)) {}
};

QList<foundation::Duration> SyncRetryLoop::defaultNonNetworkDelays() { return {30s, 120s, 600s}; }

SyncRetryLoop::SyncRetryLoop(std::shared_ptr<foundation::Clock> clock, PassTask task, StatusCallback onStatus,
                             ErrorCallback onError, QList<foundation::Duration> nonNetworkDelays) {
  foundation::Clock& ref = *clock;
  state_ = std::make_shared<State>(std::move(clock), ref, std::move(task), std::move(onStatus),
                                   std::move(onError), std::move(nonNetworkDelays));
}

SyncRetryLoop::SyncRetryLoop(foundation::Clock& clock, PassTask task, StatusCallback onStatus,
                             ErrorCallback onError, QList<foundation::Duration> nonNetworkDelays)
    : state_(std::make_shared<State>(nullptr, clock, std::move(task), std::move(onStatus), std::move(onError),
                                     std::move(nonNetworkDelays))) {}

SyncRetryLoop::~SyncRetryLoop() { dispose(); }

void SyncRetryLoop::start() {
  std::weak_ptr<State> weak = state_;
  foundation::postMicrotask([weak] {
    if (auto state = weak.lock(); state && !state->disposed) spawnPass(state);
  });
}

void SyncRetryLoop::pokeNow() {
  state_->retryTimer.cancel();
  state_->nonNetworkStep = 0;
  spawnPass(state_);
}

QCoro::Task<> SyncRetryLoop::run() { return pass(state_); }

void SyncRetryLoop::dispose() {
  state_->disposed = true;
  state_->retryTimer.cancel();
}

bool SyncRetryLoop::isDisposed() const { return state_->disposed; }
bool SyncRetryLoop::isRunning() const { return state_->running; }
bool SyncRetryLoop::hasPendingRetry() const { return state_->retryTimer.isActive(); }

void SyncRetryLoop::spawnPass(const std::shared_ptr<State>& state) {
  foundation::spawn(pass(state), QStringLiteral("[SyncRetryLoop]"));
}

void SyncRetryLoop::report(State& state, SyncStatus status) {
  status.synced = state.hasSucceeded;
  if (state.onStatus) state.onStatus(status);
}

QCoro::Task<> SyncRetryLoop::pass(std::shared_ptr<State> state) {
  if (state->disposed) co_return;
  if (state->running) {
    state->rerunRequested = true;  // the pass in progress repeats itself
    co_return;
  }
  state->running = true;
  // Clears `running` also when reporting or onError throws, so that the loop is not stuck.
  struct RunningFlag {
    State* state;
    ~RunningFlag() { state->running = false; }
  } runningFlag{state.get()};

  if (!state->hasSucceeded) report(*state, SyncStatus::syncingStatus());
  for (;;) {
    state->rerunRequested = false;
    std::exception_ptr failure;
    try {
      co_await state->task();
    } catch (...) {
      failure = std::current_exception();
    }
    if (state->disposed) co_return;

    if (!failure) {
      if (state->rerunRequested) continue;  // repeat silently: this pass has not reported yet
      state->hasSucceeded = true;
      state->networkAttempt = 0;
      state->nonNetworkStep = 0;
      state->retryTimer.cancel();
      report(*state, SyncStatus::idleStatus());
      co_return;
    }

    // A run requested during a failed pass is not repeated: the retry schedule covers it.
    if (isNetworkFailure(failure)) {
      state->nonNetworkStep = 0;
      report(*state, SyncStatus::offlineStatus(failure));
      scheduleNetworkRetry(state);
    } else {
      state->networkAttempt = 0;
      report(*state, SyncStatus::idleStatus());
      if (state->onError) state->onError(failure);
      scheduleNonNetworkRetry(state);
    }
    co_return;
  }
}

void SyncRetryLoop::scheduleNetworkRetry(const std::shared_ptr<State>& state) {
  const int doublings = std::min(state->networkAttempt, kMaxDoublings);
  const foundation::Duration delay = std::min(kFirstNetworkDelay * (1 << doublings), kMaxNetworkDelay);
  ++state->networkAttempt;
  armRetry(state, delay);
}

void SyncRetryLoop::scheduleNonNetworkRetry(const std::shared_ptr<State>& state) {
  state->retryTimer.cancel();
  if (state->nonNetworkStep >= state->nonNetworkDelays.size()) return;  // quiet until poked
  const foundation::Duration delay = state->nonNetworkDelays.at(state->nonNetworkStep);
  ++state->nonNetworkStep;
  armRetry(state, delay);
}

void SyncRetryLoop::armRetry(const std::shared_ptr<State>& state, foundation::Duration delay) {
  std::weak_ptr<State> weak = state;
  state->retryTimer = state->clock.singleShot(delay, [weak] {
    if (auto s = weak.lock(); s && !s->disposed) spawnPass(s);
  });
}

}  // namespace halvoren
