// TasksRealtime: listens to the signed-in user's realtime channel and calls `onTaskSync` (the sync service's
// nudge) for every publication that announces a task change ({"event":"task.sync"}); any other publication,
// and a value that is not a JSON object, is ignored. isTaskSyncEvent is that test, on the value read from the
// publication's frame.
//
//   auto realtime = std::make_shared<TasksRealtime>();
//   realtime->listen(userPublications, [sync] { sync->nudge(); });
//   realtime->cancel();            // the provider does this when rebuilt or disposed
//
// tasksRealtimeProvider builds one per signed-in user; it starts only by being watched. UI thread only.
#pragma once

#include "foundation/reactive/stream.h"
#include "foundation/realtime/centrifugo_events.h"

#include <functional>

namespace halvoren {

bool isTaskSyncEvent(const foundation::CentrifugoPublication& publication);

class TasksRealtime {
 public:
  void listen(const foundation::Stream<foundation::CentrifugoPublication>& publications,
              std::function<void()> onTaskSync);
  void cancel() { subscription_.cancel(); }
  bool isListening() const { return subscription_.isActive(); }

 private:
  foundation::Subscription subscription_;
};

}  // namespace halvoren
