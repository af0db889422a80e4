// The providers of the task pull sync's triggers and state:
// - tasksSyncServiceProvider: the TasksSyncService of the current session (keep-alive; built again when the
//   active workspace, the user id or the task repository changes);
// - tasksRealtimeProvider: the listener that nudges the sync service on "task.sync" publications of the
//   user's channel (keep-alive; starts only when watched);
// - tasksSyncStaleProvider: whether the active workspace's task data is older than a day, evaluated again on
//   every tick of the task clock and every change of the session (auto-dispose).
//
//   ref.watch(tasksSyncServiceProvider);   // a task screen: the sync runs while the session lasts
//   ref.watch(tasksRealtimeProvider);
//   const bool* stale = ref.watch(tasksSyncStaleProvider).valueOrNull();   // none while it reads
//   pull->setOnRefresh([c] { return refreshTasksSync(c); });   // a task list's pull to refresh
//
// UI thread only.
#pragma once

#include "app/features/tasks/application/tasks_realtime.h"
#include "app/features/tasks/application/tasks_sync_service.h"

#include "foundation/async/task.h"
#include "foundation/di/future_provider.h"
#include "foundation/di/provider.h"

#include <memory>

namespace halvoren::foundation {
class ProviderContainer;
}  // namespace halvoren::foundation

namespace halvoren {

std::shared_ptr<TasksSyncService> buildTasksSyncService(foundation::Ref& ref);
extern const foundation::Provider<std::shared_ptr<TasksSyncService>> tasksSyncServiceProvider;
// One pass of the session's task pull sync now (nothing without a session); completes when it has ended.
QCoro::Task<> refreshTasksSync(foundation::ProviderContainer* container);

std::shared_ptr<TasksRealtime> buildTasksRealtime(foundation::Ref& ref);
extern const foundation::Provider<std::shared_ptr<TasksRealtime>> tasksRealtimeProvider;

QCoro::Task<bool> loadTasksSyncStale(foundation::Ref ref);
extern const foundation::FutureProvider<bool> tasksSyncStaleProvider;

}  // namespace halvoren
