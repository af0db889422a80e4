// TasksSyncService: decides when the task pull sync (TasksRepository::sync) runs for the signed-in user and
// the active workspace: once at start, when connectivity returns, on every realtime reconnection and app
// resume, after failures with back-off (SyncRetryLoop under the list key "tasks"), at once on refresh(), and
// 400 ms after the last of a burst of nudge()s.
//
//   auto sync = ref.watch(tasksSyncServiceProvider);
//   sync->nudge();                 // something changed on the server: one pass soon
//   co_await sync->refresh();      // pull-to-refresh: wait for a pass
//
// Without a session (signed out, user id not loaded yet) it has no loop: nudge() and refresh() do nothing.
// A pass's failure never reaches the callers; the loop reports it through the "tasks" list sync status. The
// provider builds a new service when the session's workspace, the user or the repository changes; the old
// one's loop and pending nudge end with it. UI thread only.
#pragma once

#include "foundation/async/duration.h"
#include "foundation/async/timer.h"

#include "foundation/async/task.h"

#include <memory>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

class SyncRetryLoop;

class TasksSyncService {
 public:
  static constexpr foundation::Duration nudgeDebounce{400};

  // No session: every call is a no-op.
  TasksSyncService() = default;
  TasksSyncService(std::shared_ptr<foundation::Clock> clock, std::shared_ptr<SyncRetryLoop> loop);

  bool hasLoop() const { return loop_ != nullptr; }
  // A pass 400 ms from now; a later nudge moves it.
  void nudge();
  // A pass now, awaited; at once when a pass is running (it then repeats) or there is no loop.
  QCoro::Task<> refresh();
  // Drops a pending nudge; nothing runs afterwards.
  void dispose();

 private:
  std::shared_ptr<foundation::Clock> clock_;
  std::shared_ptr<SyncRetryLoop> loop_;
  foundation::Timer nudgeTimer_;
};

}  // namespace halvoren
