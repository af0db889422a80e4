// TasksRealtime: listens to the signed-in user's realtime channel and calls `onTaskSync` (the sync service's
// nudge) for every publication that announces a task change ({"event":"task.sync"}); any other publication,
// and bytes that are not a UTF-8 JSON object, are ignored. isTaskSyncEvent is that test.
//
//   auto realtime = std::make_shared<TasksRealtime>();
//   realtime->listen(userPublications, [sync] { sync->nudge(); });
//   realtime->cancel();            // the provider does this when rebuilt or disposed
//
// tasksRealtimeProvider builds one per signed-in user; it starts only by being watched. UI thread only.
#pragma once

#include "foundation/reactive/stream.h"

#include <QtCore/QByteArray>

#include <functional>

namespace halvoren {

bool isTaskSyncEvent(const QByteArray& publication);

class TasksRealtime {
 public:
  void listen(const foundation::Stream<QByteArray>& publications, std::function<void()> onTaskSync);
  void cancel() { subscription_.cancel(); }
  bool isListening() const { return subscription_.isActive(); }

 private:
  foundation::Subscription subscription_;
};

}  // namespace halvoren
