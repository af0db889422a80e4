#include "app/main/songs_sync_wiring.h"

#include "app/features/songs/data/songs_offline_repository.h"

namespace halvoren {

SyncDomainRunFactory songsSyncRun() {
  return [](foundation::Ref& ref, const QString& workspaceId) -> SyncDomainRun {
    std::shared_ptr<SongsOfflineRepository> repository = ref.watch(songsOfflineRepositoryProvider);
    return [repository, workspaceId]() -> QCoro::Task<> { return repository->refresh(workspaceId); };
  };
}

}  // namespace halvoren
