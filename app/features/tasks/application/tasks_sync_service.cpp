#include "app/features/tasks/application/tasks_sync_service.h"

#include "app/core/offline/sync_retry_loop.h"
#include "foundation/async/clock.h"

namespace halvoren {

TasksSyncService::TasksSyncService(std::shared_ptr<foundation::Clock> clock,
                                   std::shared_ptr<SyncRetryLoop> loop)
    : clock_(std::move(clock)), loop_(std::move(loop)) {}

void TasksSyncService::nudge() {
  if (!loop_) return;
  std::weak_ptr<SyncRetryLoop> weak = loop_;
  // Assigning the new timer cancels the pending one: a trailing-edge debounce.
  nudgeTimer_ = clock_->singleShot(nudgeDebounce, [weak] {
    if (auto loop = weak.lock()) loop->pokeNow();
  });
}

QCoro::Task<> TasksSyncService::refresh() {
  auto loop = loop_;
  if (!loop) co_return;
  co_await loop->run();
}

void TasksSyncService::dispose() {
  nudgeTimer_.cancel();
  loop_.reset();
}

}  // namespace halvoren
