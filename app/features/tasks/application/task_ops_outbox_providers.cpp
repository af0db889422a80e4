#include "app/features/tasks/application/task_ops_outbox_providers.h"

#include "app/core/api/api_providers.h"
#include "app/core/auth/auth_state_controller.h"
#include "app/core/auth/current_user.h"
#include "app/core/offline/connectivity_providers.h"
#include "app/core/offline/sync_retry_loop.h"
#include "app/core/platform/app_lifecycle.h"
#include "app/core/storage/db/app_database_provider.h"
#include "app/core/storage/db/daos/tasks/tasks_dao_providers.h"
#include "app/features/tasks/data/generated_tasks_api.h"
#include "app/features/tasks/data/task_ops_processor.h"
#include "app/features/tasks/data/tasks_providers.h"

#include "foundation/di/clock_provider.h"

namespace halvoren {
namespace {

using namespace std::chrono_literals;

// The active workspace while signed in with one; members watching it rebuild only when it changes, not on
// every assignment of an equal-looking session state (a token refresh).
std::optional<QString> signedInWorkspace(const AuthState& state) {
  if (state.kind() != AuthState::Kind::Authenticated) return std::nullopt;
  return state.workspaceId();
}

std::optional<qint64> loadedUserId(const foundation::AsyncValue<std::optional<qint64>>& value) {
  return value.hasValue() ? *value.value() : std::nullopt;
}

}  // namespace

std::shared_ptr<TaskOpsOutbox> buildTaskOpsOutbox(foundation::Ref& ref) {
  const std::optional<QString> workspaceId = ref.watch(authStateControllerProvider.select(signedInWorkspace));
  if (!workspaceId) return std::make_shared<TaskOpsOutbox>();
  const std::optional<qint64> userId = ref.watch(currentUserIdProvider.select(loadedUserId));
  if (!userId) return std::make_shared<TaskOpsOutbox>();

  auto clock = ref.watch(foundation::clockProvider);
  auto api = std::make_shared<GeneratedTasksApi>(ref.watch(apiClientProvider));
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

  auto outbox = std::make_shared<TaskOpsOutbox>(std::make_shared<const TaskOpsOutbox::Session>(
      TaskOpsOutbox::Session{processor, api, loop, *workspaceId, *userId}));
  ref.onDispose([outbox, loop, processor] {
    outbox->detach();
    loop->dispose();
    processor->dispose();
  });
  loop->start();
  return outbox;
}

foundation::Stream<QHash<QString, TaskOpsMarker>> watchTaskOpsMarkers(foundation::Ref& ref) {
  const std::optional<QString> workspaceId = ref.watch(authStateControllerProvider.select(signedInWorkspace));
  if (!workspaceId) {
    // Single-subscription: keeps the value until the provider listens.
    auto none = foundation::StreamController<QHash<QString, TaskOpsMarker>>::single();
    none.add({});
    return none.stream();
  }
  return ref.watch(taskOpsDaoProvider)->watchOps(*workspaceId).map(foldTaskOpsMarkers);
}

}  // namespace halvoren
