#include "app/main/groups_sync_wiring.h"

#include "app/features/groups/application/attendance_providers.h"
#include "app/features/groups/data/groups_repository.h"

#include "foundation/di/provider_container.h"

namespace halvoren {

SyncDomainRunFactory groupsSyncRun() {
  return [](foundation::Ref& ref, const QString& workspaceId) -> SyncDomainRun {
    std::shared_ptr<GroupsRepository> repository = ref.watch(groupsRepositoryProvider);
    return [repository, workspaceId]() -> QCoro::Task<> { return repository->sync(workspaceId); };
  };
}

SyncDomainRunFactory attendanceSyncRun() {
  return [](foundation::Ref& ref, const QString&) -> SyncDomainRun {
    foundation::ProviderContainer* container = &ref.container();
    return [container]() -> QCoro::Task<> {
      return container->read(pendingAttendanceProvider.notifier())->reload();
    };
  };
}

}  // namespace halvoren
