#include "app/core/offline/attach_local_first_sync.h"

#include "app/core/offline/connectivity_providers.h"
#include "app/core/offline/list_sync_status.h"
#include "app/core/realtime/realtime_providers.h"
#include "foundation/di/provider_container.h"

namespace halvoren {

std::shared_ptr<SyncRetryLoop> attachLocalFirstSync(foundation::Ref& ref, const QString& key,
                                                    SyncRetryLoop::PassTask task,
                                                    SyncRetryLoop::ErrorCallback onError) {
  foundation::ProviderContainer* container = &ref.container();
  auto onStatus = [container, key](const SyncStatus& status) {
    if (container->isDisposed()) return;
    container->read(listSyncStatusProvider(key).notifier())->set(status);
  };
  auto loop = std::make_shared<SyncRetryLoop>(ref.read(foundation::clockProvider), std::move(task),
                                              std::move(onStatus), std::move(onError));
  ref.onDispose([loop] { loop->dispose(); });

  std::weak_ptr<SyncRetryLoop> weak = loop;
  const auto ignoreErrors = [](std::exception_ptr) {};
  ref.listen(
      connectivityControllerProvider,
      [weak](const std::optional<ConnectivityStatus>& previous, ConnectivityStatus next) {
        if (next != ConnectivityStatus::online || previous == ConnectivityStatus::online) return;
        if (auto l = weak.lock()) l->pokeNow();
      },
      false, ignoreErrors);
  ref.listen(
      reconnectSyncProvider,
      [weak](const std::optional<int>&, int) {
        if (auto l = weak.lock()) l->pokeNow();
      },
      false, ignoreErrors);
  loop->start();
  return loop;
}

}  // namespace halvoren
