#include "app/features/groups/application/groups_list_controller.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/offline/attach_local_first_sync.h"
#include "app/features/groups/data/groups_repository.h"

namespace halvoren {

namespace {

std::optional<QString> signedInWorkspace(const AuthState& state) {
  if (state.kind() != AuthState::Kind::Authenticated || state.workspaceId().isEmpty()) return std::nullopt;
  return state.workspaceId();
}

// One pass of the loop; a success also clears an error the list shows, even when the cache did not change.
QCoro::Task<> syncPass(std::shared_ptr<GroupsRepository> repository, QString workspaceId,
                       std::function<void()> onSuccess) {
  co_await repository->sync(std::move(workspaceId));
  onSuccess();
}

}  // namespace

GroupsListController::GroupsListController(foundation::Ref& ref)
    : workspaceId_(signedInWorkspace(ref.watch(authStateControllerProvider))) {
  // A build that never answers must not keep its waiting build() alive past the notifier.
  ref.onDispose([first = firstAnswer_] {
    foundation::Completer<> settle = first;
    settle.tryCompleteError(std::make_exception_ptr(foundation::StateError(QStringLiteral("disposed"))));
  });
  if (!workspaceId_) return;
  repository_ = ref.watch(groupsRepositoryProvider);
  const foundation::LifetimeToken alive = ref.lifetimeToken();
  ref.own(repository_->watch(*workspaceId_)
              .listen(
                  [this, alive](const QList<SmallGroup>& groups) {
                    if (alive) cacheDelivered(groups);
                  },
                  [this, alive](std::exception_ptr error) {
                    if (alive) cacheFailed(std::move(error));
                  }));
  std::function<void()> onSuccess = [this, alive] {
    if (alive) syncSucceeded();
  };
  loop_ = attachLocalFirstSync(
      ref, QStringLiteral("groups"),
      [repository = repository_, workspaceId = *workspaceId_, onSuccess] {
        return syncPass(repository, workspaceId, onSuccess);
      },
      [this, alive](std::exception_ptr error) {
        if (alive) syncFailed(std::move(error));
      });
}

QCoro::Task<QList<SmallGroup>> GroupsListController::build() {
  auto first = firstAnswer_.future();
  co_await first;
  // A copy: the cache's groups stay for the next emission to compare with and for a later failure to check.
  QList<SmallGroup> groups = latest_;
  co_return groups;
}

void GroupsListController::cacheDelivered(QList<SmallGroup> groups) {
  latest_ = std::move(groups);
  cacheAnswered_ = true;
  cacheError_ = nullptr;
  publish();
}

void GroupsListController::cacheFailed(std::exception_ptr error) {
  cacheAnswered_ = true;
  cacheError_ = std::move(error);
  publish();
}

void GroupsListController::syncFailed(std::exception_ptr error) {
  syncError_ = std::move(error);
  // Groups on screen stay; the sync status of the list key tells of the failure.
  if (latest_.isEmpty()) publish();
}

void GroupsListController::syncSucceeded() {
  if (!syncError_) return;
  syncError_ = nullptr;
  publish();
}

void GroupsListController::publish() {
  std::exception_ptr error = cacheError_;
  if (!error && latest_.isEmpty()) error = syncError_;
  if (!delivered_) {
    // Nothing to show before the cache answers, unless a sync already failed.
    if (!error && !cacheAnswered_) return;
    delivered_ = true;
    if (error)
      firstAnswer_.tryCompleteError(std::move(error));
    else
      firstAnswer_.tryComplete();
    return;
  }
  if (error)
    setState(foundation::AsyncValue<QList<SmallGroup>>::error(std::move(error)));
  else
    setData(latest_);
}

QCoro::Task<> GroupsListController::refresh() {
  if (!loop_) co_return;
  auto loop = loop_;
  co_await loop->run();
}

const foundation::AsyncNotifierProvider<GroupsListController> groupsListControllerProvider =
    foundation::AsyncNotifierProvider<GroupsListController>::autoDispose(
        QStringLiteral("groupsListControllerProvider"));

}  // namespace halvoren
