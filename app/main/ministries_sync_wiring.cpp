#include "app/main/ministries_sync_wiring.h"

#include "app/features/ministries/data/ministries_repository.h"

namespace halvoren {

SyncDomainRunFactory ministriesSyncRun() {
  return [](foundation::Ref& ref, const QString& workspaceId) -> SyncDomainRun {
    std::shared_ptr<MinistriesRepository> repository = ref.watch(ministriesRepositoryProvider);
    return [repository, workspaceId]() -> QCoro::Task<> { return repository->sync(workspaceId); };
  };
}

}  // namespace halvoren
