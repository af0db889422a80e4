#include "app/features/ministries/application/ministries_list_controller.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/offline/attach_local_first_sync.h"
#include "app/features/ministries/data/ministries_repository.h"
#include "app/features/ministries/domain/ministries_exception.h"

#include "foundation/async/spawn.h"

#include <algorithm>

namespace halvoren {

namespace {

std::optional<QString> signedInWorkspace(const AuthState& state) {
  if (state.kind() != AuthState::Kind::Authenticated || state.workspaceId().isEmpty()) return std::nullopt;
  return state.workspaceId();
}

// One pass of the loop; a success also clears an error the list shows, even when the table did not change.
QCoro::Task<> syncPass(std::shared_ptr<MinistriesRepository> repository, QString workspaceId,
                       std::function<void()> onSuccess) {
  co_await repository->sync(std::move(workspaceId));
  onSuccess();
}

}  // namespace

QList<Ministry> withMinistryPin(const QList<Ministry>& ministries, qint64 ministryId, bool pinned) {
  QList<Ministry> out = ministries;
  for (Ministry& ministry : out) {
    if (ministry.id == ministryId) ministry.isPinned = pinned;
  }
  std::sort(out.begin(), out.end(), [](const Ministry& a, const Ministry& b) {
    if (a.isPinned != b.isPinned) return a.isPinned;
    return a.id > b.id;
  });
  return out;
}

MinistriesListController::MinistriesListController(foundation::Ref& ref)
    : workspaceId_(signedInWorkspace(ref.watch(authStateControllerProvider))) {
  // A build that never answers must not keep its waiting build() alive past the notifier.
  ref.onDispose([first = firstAnswer_] {
    foundation::Completer<> settle = first;
    settle.tryCompleteError(std::make_exception_ptr(foundation::StateError(QStringLiteral("disposed"))));
  });
  if (!workspaceId_) return;
  repository_ = ref.watch(ministriesRepositoryProvider);
  const foundation::LifetimeToken alive = ref.lifetimeToken();
  ref.own(repository_->watch(*workspaceId_)
              .listen(
                  [this, alive](const QList<Ministry>& ministries) {
                    if (alive) cacheDelivered(ministries);
                  },
                  [this, alive](std::exception_ptr error) {
                    if (alive) cacheFailed(std::move(error));
                  }));
  std::function<void()> onSuccess = [this, alive] {
    if (alive) syncSucceeded();
  };
  loop_ = attachLocalFirstSync(
      ref, QString::fromUtf16(kMinistriesListKey),
      [repository = repository_, workspaceId = *workspaceId_, onSuccess] {
        return syncPass(repository, workspaceId, onSuccess);
      },
      [this, alive](std::exception_ptr error) {
        if (alive) syncFailed(std::move(error));
      });
}

QCoro::Task<QList<Ministry>> MinistriesListController::build() {
  auto first = firstAnswer_.future();
  co_await first;
  QList<Ministry> ministries = latest_;
  co_return ministries;
}

void MinistriesListController::cacheDelivered(QList<Ministry> ministries) {
  latest_ = std::move(ministries);
  cacheAnswered_ = true;
  cacheError_ = nullptr;
  publish();
}

void MinistriesListController::cacheFailed(std::exception_ptr error) {
  cacheAnswered_ = true;
  cacheError_ = std::move(error);
  publish();
}

void MinistriesListController::syncFailed(std::exception_ptr error) {
  syncError_ = std::move(error);
  // Ministries on screen stay; the sync status of the list key tells of the failure.
  if (latest_.isEmpty()) publish();
}

void MinistriesListController::syncSucceeded() {
  if (!syncError_) return;
  syncError_ = nullptr;
  publish();
}

void MinistriesListController::publish() {
  std::exception_ptr error = cacheError_;
  if (!error && latest_.isEmpty()) error = syncError_;
  if (!delivered_) {
    if (!error && !cacheAnswered_) return;
    delivered_ = true;
    if (error)
      firstAnswer_.tryCompleteError(std::move(error));
    else
      firstAnswer_.tryComplete();
    return;
  }
  if (error)
    setState(foundation::AsyncValue<QList<Ministry>>::error(std::move(error)));
  else
    setData(latest_);
}

QCoro::Task<> MinistriesListController::refresh() {
  if (!loop_) co_return;
  auto loop = loop_;
  co_await loop->run();
}

QCoro::Task<bool> MinistriesListController::setPinned(Ministry ministry, bool pinned) {
  const QList<Ministry>* shown = state().valueOrNull();
  if (!shown || !repository_) co_return false;
  const qint64 id = ministry.id;
  setData(withMinistryPin(*shown, id, pinned));
  auto alive = lifetime().token();
  std::shared_ptr<MinistriesRepository> repository = repository_;
  bool refused = false;
  try {
    if (pinned)
      co_await repository->pinMinistry(id);
    else
      co_await repository->unpinMinistry(id);
  } catch (const MinistriesException&) {
    refused = true;
  }
  if (!alive) co_return !refused;
  if (refused) {
    if (const QList<Ministry>* now = state().valueOrNull()) setData(withMinistryPin(*now, id, !pinned));
    co_return false;
  }
  // The sync rewrites the table; its emission replaces the interim order.
  if (loop_) foundation::spawn(loop_->run(), QStringLiteral("[MinistriesList]"));
  co_return true;
}

const foundation::AsyncNotifierProvider<MinistriesListController> ministriesListControllerProvider =
    foundation::AsyncNotifierProvider<MinistriesListController>::autoDispose(
        QStringLiteral("ministriesListControllerProvider"));

const foundation::Provider<int> ministriesBadgeCountProvider = foundation::Provider<int>::autoDispose(
    QStringLiteral("ministriesBadgeCountProvider"), [](foundation::Ref& ref) {
      const foundation::AsyncValue<QList<Ministry>> ministries = ref.watch(ministriesListControllerProvider);
      const QList<Ministry>* value = ministries.valueOrNull();
      return value ? static_cast<int>(value->size()) : 0;
    });

}  // namespace halvoren
