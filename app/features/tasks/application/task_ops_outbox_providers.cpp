#include "app/features/tasks/application/task_ops_outbox_providers.h"

#include "app/core/api/api_providers.h"
#include "app/core/auth/auth_state_controller.h"
#include "app/core/auth/current_user.h"
#include "app/core/offline/connectivity_providers.h"
#include "app/core/offline/sync_retry_loop.h"
#include "app/core/platform/app_lifecycle.h"
#include "app/core/storage/db/app_database.h"
#include "app/core/storage/db/app_database_provider.h"
#include "app/core/storage/db/daos/tasks/task_ops_dao.h"
#include "app/core/storage/db/daos/tasks/tasks_dao.h"
#include "app/core/storage/db/daos/tasks/tasks_dao_providers.h"
#include "app/core/storage/db/unkept_change_notice.h"
#include "app/features/tasks/application/tasks_session.h"
#include "app/features/tasks/application/tasks_sync_providers.h"
#include "app/features/tasks/data/task_ops_processor.h"
#include "app/features/tasks/data/tasks_api.h"
#include "app/features/tasks/data/tasks_providers.h"

#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"

namespace halvoren {

using namespace std::chrono_literals;

std::shared_ptr<TaskOpsOutbox> buildTaskOpsOutbox(foundation::Ref& ref) {
  const std::optional<QString> workspaceId =
      ref.watch(authStateControllerProvider.select(signedInTaskWorkspace));
  if (!workspaceId) return std::make_shared<TaskOpsOutbox>();
  const std::optional<qint64> userId = ref.watch(currentUserIdProvider.select(loadedTaskUserId));
  if (!userId) return std::make_shared<TaskOpsOutbox>();

  auto clock = ref.watch(foundation::clockProvider);
  auto api = std::make_shared<TasksApi>(ref.watch(apiClientProvider));
  auto processor = std::make_shared<TaskOpsProcessor>(
      api, ref.watch(appDatabaseProvider), ref.watch(taskOpsDaoProvider), ref.watch(tasksDaoProvider),
      ref.watch(tasksRepositoryProvider), clock, *userId);
  auto loop = std::make_shared<SyncRetryLoop>(
      clock, [processor, ws = *workspaceId] { return processor->drainPass(ws); }, [](const SyncStatus&) {},
      SyncRetryLoop::ErrorCallback{}, QList<foundation::Duration>{30s, 120s, 600s});
  std::weak_ptr<SyncRetryLoop> weakLoop = loop;
  const auto pokeLoop = [weakLoop] {
    if (auto l = weakLoop.lock()) l->pokeNow();
  };
  processor->setPoke(pokeLoop);
  ref.listen(connectivityControllerProvider, [pokeLoop](const auto& previous, ConnectivityStatus next) {
    if (next == ConnectivityStatus::online && previous != ConnectivityStatus::online) pokeLoop();
  });
  ref.listen(appLifecycleProvider, [pokeLoop](const auto& previous, AppLifecycleState next) {
    if (next == AppLifecycleState::resumed && previous != AppLifecycleState::resumed) pokeLoop();
  });

  // Every settled change makes the pull sync bring the server's state soon (the sync service debounces).
  foundation::ProviderContainer* container = &ref.container();
  auto settled =
      std::make_shared<foundation::Subscription>(processor->events().listen([container](TaskOpsEvent) {
        if (!container->isDisposed()) container->read(tasksSyncServiceProvider)->nudge();
      }));

  // A change the database could not write is said with its cause wherever the member made it.
  std::weak_ptr<AppDatabase> database = ref.watch(appDatabaseProvider);
  auto notKept = [container, database](std::exception_ptr failure) {
    const auto db = database.lock();
    if (!db || container->isDisposed()) return;
    container->read(unkeptChangeNoticeProvider.notifier())->raiseIfLocal(*db, failure);
  };
  auto outbox = std::make_shared<TaskOpsOutbox>(std::make_shared<const TaskOpsOutbox::Session>(
      TaskOpsOutbox::Session{processor, api, loop, *workspaceId, *userId, std::move(notKept)}));
  ref.onDispose([outbox, loop, processor, settled] {
    settled->cancel();
    outbox->detach();
    loop->dispose();
    processor->dispose();
  });
  loop->start();
  return outbox;
}

foundation::Stream<QHash<QString, TaskOpsMarker>> watchTaskOpsMarkers(foundation::Ref& ref) {
  const std::optional<QString> workspaceId =
      ref.watch(authStateControllerProvider.select(signedInTaskWorkspace));
  if (!workspaceId) return taskSessionlessValue(QHash<QString, TaskOpsMarker>{});
  return ref.watch(taskOpsDaoProvider)->watchOps(*workspaceId).map(foldTaskOpsMarkers);
}

const foundation::Provider<std::shared_ptr<TaskOpsOutbox>> taskOpsOutboxProvider =
    foundation::Provider<std::shared_ptr<TaskOpsOutbox>>::keepAlive(QStringLiteral("taskOpsOutboxProvider"),
                                                                    buildTaskOpsOutbox);

const foundation::StreamProvider<QHash<QString, TaskOpsMarker>> taskOpsMarkersProvider =
    foundation::StreamProvider<QHash<QString, TaskOpsMarker>>::autoDispose(
        QStringLiteral("taskOpsMarkersProvider"), watchTaskOpsMarkers);

}  // namespace halvoren
