#include "app/features/tasks/application/tasks_sync_providers.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/auth/current_user.h"
#include "app/core/offline/attach_local_first_sync.h"
#include "app/core/platform/app_lifecycle.h"
#include "app/core/realtime/realtime_providers.h"
#include "app/features/tasks/application/tasks_read_context.h"
#include "app/features/tasks/application/tasks_session.h"
#include "app/features/tasks/data/tasks_providers.h"
#include "app/features/tasks/data/tasks_sync_staleness.h"
#include "app/features/tasks/data/tasks_sync_token_store.h"

#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"

namespace halvoren {

std::shared_ptr<TasksSyncService> buildTasksSyncService(foundation::Ref& ref) {
  const std::optional<QString> workspaceId =
      ref.watch(authStateControllerProvider.select(signedInTaskWorkspace));
  if (!workspaceId) return std::make_shared<TasksSyncService>();
  const std::optional<qint64> userId = ref.watch(currentUserIdProvider.select(loadedTaskUserId));
  if (!userId) return std::make_shared<TasksSyncService>();
  auto repo = ref.watch(tasksRepositoryProvider);

  // Reports to the "tasks" list status, follows connectivity and realtime reconnections, ends with this
  // build.
  auto loop = attachLocalFirstSync(ref, QStringLiteral("tasks"), [repo, user = *userId, ws = *workspaceId] {
    return repo->sync(user, ws);
  });
  std::weak_ptr<SyncRetryLoop> weakLoop = loop;
  ref.listen(
      appLifecycleProvider,
      [weakLoop](const std::optional<AppLifecycleState>& previous, AppLifecycleState next) {
        if (next != AppLifecycleState::resumed || previous == AppLifecycleState::resumed) return;
        if (auto l = weakLoop.lock()) l->pokeNow();
      },
      false, [](std::exception_ptr) {});

  auto service = std::make_shared<TasksSyncService>(ref.watch(foundation::clockProvider), loop);
  ref.onDispose([service] { service->dispose(); });
  return service;
}

std::shared_ptr<TasksRealtime> buildTasksRealtime(foundation::Ref& ref) {
  auto realtime = std::make_shared<TasksRealtime>();
  const std::optional<qint64> userId = ref.watch(currentUserIdProvider.select(loadedTaskUserId));
  if (!userId) return realtime;
  // The user channel's publications; watching them keeps the channel subscribed.
  const auto publications = ref.watch(userChannelPublicationsProvider);
  foundation::ProviderContainer* container = &ref.container();
  realtime->listen(publications, [container] {
    // The service current at the time of the event, so a session change is followed.
    if (!container->isDisposed()) container->read(tasksSyncServiceProvider)->nudge();
  });
  ref.onDispose([realtime] { realtime->cancel(); });
  return realtime;
}

QCoro::Task<bool> loadTasksSyncStale(foundation::Ref ref) {
  const std::optional<QString> workspaceId =
      ref.watch(authStateControllerProvider.select(signedInTaskWorkspace));
  if (!workspaceId) co_return false;
  const auto now = watchTaskNow(ref);
  auto tokens = ref.watch(tasksRepositoryProvider)->syncTokens();
  const std::optional<qint64> lastOk = co_await tokens->readLastSyncOkMs(*workspaceId);
  co_return isTasksSyncStale(lastOk, now.millisecondsSinceEpoch());
}

const foundation::Provider<std::shared_ptr<TasksSyncService>> tasksSyncServiceProvider =
    foundation::Provider<std::shared_ptr<TasksSyncService>>::keepAlive(
        QStringLiteral("tasksSyncServiceProvider"), buildTasksSyncService);

QCoro::Task<> refreshTasksSync(foundation::ProviderContainer* container) {
  const std::shared_ptr<TasksSyncService> sync = container->read(tasksSyncServiceProvider);
  if (sync) co_await sync->refresh();
}

const foundation::Provider<std::shared_ptr<TasksRealtime>> tasksRealtimeProvider =
    foundation::Provider<std::shared_ptr<TasksRealtime>>::keepAlive(QStringLiteral("tasksRealtimeProvider"),
                                                                    buildTasksRealtime);

const foundation::FutureProvider<bool> tasksSyncStaleProvider = foundation::FutureProvider<bool>::autoDispose(
    QStringLiteral("tasksSyncStaleProvider"), loadTasksSyncStale);

}  // namespace halvoren
