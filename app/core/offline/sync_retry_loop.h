// SyncRetryLoop: runs one background pass (a list refresh, an outbox drain) and decides when to try again.
//
// A pass that fails because the server is unreachable is retried after 2, 4, 8, 16 s and then every 30 s for
// as long as the loop lives; any other failure is retried after 30 s, 120 s and 600 s and then only when the
// loop is poked. Requests that arrive while a pass runs are merged into one repetition of it. The loop never
// throws its pass's failure to anyone: failures become statuses, onError calls and retries.
//
//   auto loop = std::make_unique<SyncRetryLoop>(clock, [repo] { return repo->refresh(); },
//                                               [status](const SyncStatus& s) { status->set(s); });
//   loop->start();                 // first pass on the next turn
//   loop->pokeNow();               // new work, regained connectivity: run at once, restart the long schedule
//   co_await loop->run();          // pull-to-refresh: wait for this pass
//
// Owned by whoever created it; dispose() (or destruction) ends it for good: a pass in progress finishes its
// task but reports nothing and schedules nothing. UI thread only.
#pragma once

#include "app/core/offline/sync_status.h"
#include "foundation/async/duration.h"

#include "foundation/async/task.h"

#include <QtCore/QList>

#include <exception>
#include <functional>
#include <memory>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

class SyncRetryLoop {
 public:
  // The pass: completes on success, throws on failure. Write it as a plain function or a lambda that
  // returns a task (not a capturing lambda coroutine).
  using PassTask = std::function<QCoro::Task<>()>;
  using StatusCallback = std::function<void(const SyncStatus&)>;
  using ErrorCallback = std::function<void(std::exception_ptr)>;

  static QList<foundation::Duration> defaultNonNetworkDelays();

  // Starts nothing. `onError` hears of failures that are not network failures. The first form keeps the
  // clock alive; with the second the clock must outlive the loop.
  SyncRetryLoop(std::shared_ptr<foundation::Clock> clock, PassTask task, StatusCallback onStatus,
                ErrorCallback onError = {},
                QList<foundation::Duration> nonNetworkDelays = defaultNonNetworkDelays());
  SyncRetryLoop(foundation::Clock& clock, PassTask task, StatusCallback onStatus, ErrorCallback onError = {},
                QList<foundation::Duration> nonNetworkDelays = defaultNonNetworkDelays());
  ~SyncRetryLoop();
  SyncRetryLoop(const SyncRetryLoop&) = delete;
  SyncRetryLoop& operator=(const SyncRetryLoop&) = delete;

  // One pass after the current synchronous work, unless the loop is disposed by then.
  void start();
  // Cancels the pending retry, restarts the long schedule and starts a pass without waiting for it. The
  // network back-off continues where it was.
  void pokeNow();
  // Starts a pass and completes when it has ended (its retry scheduled); at once when a pass was already
  // running (that pass then repeats) or the loop is disposed. Leaves the timer and counters alone.
  QCoro::Task<> run();
  void dispose();

  bool isDisposed() const;
  bool isRunning() const;
  // Whether a retry timer is armed.
  bool hasPendingRetry() const;

 private:
  struct State;
  static QCoro::Task<> pass(std::shared_ptr<State> state);
  static void spawnPass(const std::shared_ptr<State>& state);
  // Hands `status` on with whether a pass has succeeded yet.
  static void report(State& state, SyncStatus status);
  static void scheduleNetworkRetry(const std::shared_ptr<State>& state);
  static void scheduleNonNetworkRetry(const std::shared_ptr<State>& state);
  static void armRetry(const std::shared_ptr<State>& state, foundation::Duration delay);

  std::shared_ptr<State> state_;
};

}  // namespace halvoren
