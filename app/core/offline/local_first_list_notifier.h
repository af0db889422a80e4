// LocalFirstListNotifier: the notifier of a workspace list that shows its local cache and keeps it fresh from
// the server under a list key (groups, ministries). The feature's controller derives from it and names its
// repository, which offers watch(workspaceId) (the cached list, sorted) and sync(workspaceId) (one pass).
//
//   class GroupsListController : public LocalFirstListNotifier<SmallGroup, GroupsRepository> {
//    public:
//     explicit GroupsListController(foundation::Ref& ref)
//         : LocalFirstListNotifier(ref, u"groups"_s, groupsRepositoryProvider) {}
//   };
//
// Loading until the cache answers; while the session is not signed in with a workspace it stays loading and
// reads nothing. A failed synchronisation becomes the error only while the list is empty; with items on
// screen the list stays and the sync status of the list key reports the failure, and a pass that succeeds
// clears it. Each build (a session change, an invalidation) makes a new sync loop, whose first pass starts
// on the next turn. UI thread only.
#pragma once

#include "app/core/auth/auth_state_controller.h"
#include "app/core/offline/attach_local_first_sync.h"
#include "app/core/offline/sync_retry_loop.h"

#include "foundation/async/completer.h"
#include "foundation/async/task.h"
#include "foundation/di/async_notifier.h"
#include "foundation/di/provider.h"
#include "foundation/di/ref.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace halvoren {

// The workspace of a signed-in session; none otherwise.
std::optional<QString> signedInWorkspaceOf(const AuthState& state);

template <typename Item, typename Repository>
class LocalFirstListNotifier : public foundation::AsyncNotifier<QList<Item>> {
 public:
  QCoro::Task<QList<Item>> build() override {
    auto first = firstAnswer_.future();
    co_await first;
    // A copy: the cache's list stays for the next emission to compare with and for a later failure to check.
    QList<Item> items = latest_;
    co_return items;
  }

  // One pass of the list's sync loop now; completes when it ends (at once when not signed in, or when a pass
  // is already running: that pass then goes once more).
  QCoro::Task<> refresh() {
    if (!loop_) co_return;
    auto loop = loop_;
    co_await loop->run();
  }

 protected:
  LocalFirstListNotifier(foundation::Ref& ref, const QString& listKey,
                         const foundation::Provider<std::shared_ptr<Repository>>& repositoryProvider)
      : workspaceId_(signedInWorkspaceOf(ref.watch(authStateControllerProvider))) {
    // A build that never answers must not keep its waiting build() alive past the notifier.
    ref.onDispose([first = firstAnswer_] {
      foundation::Completer<> settle = first;
      settle.tryCompleteError(std::make_exception_ptr(foundation::StateError(QStringLiteral("disposed"))));
    });
    if (!workspaceId_) return;
    repository_ = ref.watch(repositoryProvider);
    const foundation::LifetimeToken alive = ref.lifetimeToken();
    ref.own(repository_->watch(*workspaceId_)
                .listen(
                    [this, alive](const QList<Item>& items) {
                      if (alive) cacheDelivered(items);
                    },
                    [this, alive](std::exception_ptr error) {
                      if (alive) cacheFailed(std::move(error));
                    }));
    std::function<void()> onSuccess = [this, alive] {
      if (alive) syncSucceeded();
    };
    loop_ = attachLocalFirstSync(
        ref, listKey,
        [repository = repository_, workspaceId = *workspaceId_, onSuccess] {
          return syncPass(repository, workspaceId, onSuccess);
        },
        [this, alive](std::exception_ptr error) {
          if (alive) syncFailed(std::move(error));
        });
  }

  const std::shared_ptr<Repository>& repository() const { return repository_; }
  const std::shared_ptr<SyncRetryLoop>& loop() const { return loop_; }

 private:
  // One pass of the loop; a success also clears an error the list shows, even when the cache did not change.
  static QCoro::Task<> syncPass(std::shared_ptr<Repository> repository, QString workspaceId,
                                std::function<void()> onSuccess) {
    co_await repository->sync(std::move(workspaceId));
    onSuccess();
  }

  void cacheDelivered(QList<Item> items) {
    latest_ = std::move(items);
    cacheAnswered_ = true;
    cacheError_ = nullptr;
    publish();
  }
  void cacheFailed(std::exception_ptr error) {
    cacheAnswered_ = true;
    cacheError_ = std::move(error);
    publish();
  }
  void syncFailed(std::exception_ptr error) {
    syncError_ = std::move(error);
    // Items on screen stay; the sync status of the list key tells of the failure.
    if (latest_.isEmpty()) publish();
  }
  void syncSucceeded() {
    if (!syncError_) return;
    syncError_ = nullptr;
    publish();
  }
  // Shows the cached list, or the failure when there is nothing to show.
  void publish() {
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
      this->setState(foundation::AsyncValue<QList<Item>>::error(std::move(error)));
    else
      this->setData(latest_);
  }

  std::optional<QString> workspaceId_;
  std::shared_ptr<Repository> repository_;
  std::shared_ptr<SyncRetryLoop> loop_;
  // Settles with the cache's first answer; build() waits on it.
  foundation::Completer<> firstAnswer_;
  QList<Item> latest_;
  std::exception_ptr cacheError_;
  // The last pass's failure; cleared by a pass that succeeds.
  std::exception_ptr syncError_;
  bool cacheAnswered_ = false;
  bool delivered_ = false;
};

}  // namespace halvoren
