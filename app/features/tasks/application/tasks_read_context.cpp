#include "app/features/tasks/application/tasks_read_context.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/features/tasks/application/task_clock_providers.h"
#include "app/features/tasks/application/tasks_session.h"
#include "app/features/tasks/application/tasks_sync_providers.h"

#include "foundation/di/clock_provider.h"

namespace halvoren {

std::optional<QString> watchTaskWorkspace(foundation::Ref& ref) {
  return ref.watch(authStateControllerProvider.select(signedInTaskWorkspace));
}

foundation::DateTime watchTaskNow(foundation::Ref& ref) {
  return TaskClock::nowFrom(ref.watch(taskClockProvider), *ref.watch(foundation::clockProvider));
}

void keepTasksSyncAlive(foundation::Ref& ref) {
  ref.watch(tasksSyncServiceProvider);
  ref.watch(tasksRealtimeProvider);
}

}  // namespace halvoren
