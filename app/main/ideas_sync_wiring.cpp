#include "app/main/ideas_sync_wiring.h"

#include "app/features/ideas/data/idea_repository.h"

namespace halvoren {

namespace {

QCoro::Task<> syncIdeas(std::shared_ptr<IdeaRepository> repository) { co_await repository->sync(); }

}  // namespace

SyncDomainRunFactory ideasSyncRun() {
  return [](foundation::Ref& ref, const QString&) -> SyncDomainRun {
    std::shared_ptr<IdeaRepository> repository = ref.watch(ideaRepositoryProvider);
    return [repository]() -> QCoro::Task<> { return syncIdeas(repository); };
  };
}

}  // namespace halvoren
