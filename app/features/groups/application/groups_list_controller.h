// GroupsListController: the active workspace's small groups from the local cache, kept fresh from the server
// under the list key "groups". The module screen, the master-detail pane, the directory body and the group
// pages watch it; the form and the leader management invalidate it after a save.
//
//   scope_.watch(groupsListControllerProvider,
//                [this](const AsyncValue<QList<SmallGroup>>& groups) { show(groups); });
//   co_await container.read(groupsListControllerProvider.notifier())->refresh();   // pull to refresh
//
// Loading until the cache answers; while the session is not signed in with a workspace it stays loading and
// reads nothing. The cached groups come pinned first, then by lower-cased name, then by id, again after every
// change. A failed synchronisation becomes the error only while no group is shown; with groups on screen the
// list stays and the sync status of "groups" reports the failure. Each build (a session change, an
// invalidation) makes a new sync loop, whose first pass starts on the next turn. Auto-dispose; UI thread only.
#pragma once

#include "app/core/offline/sync_retry_loop.h"
#include "app/features/groups/domain/small_group.h"

#include "foundation/async/completer.h"
#include "foundation/async/task.h"
#include "foundation/di/async_notifier.h"
#include "foundation/di/async_notifier_provider.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <exception>
#include <memory>
#include <optional>

namespace halvoren {

class GroupsRepository;

class GroupsListController : public foundation::AsyncNotifier<QList<SmallGroup>> {
 public:
  explicit GroupsListController(foundation::Ref& ref);

  QCoro::Task<QList<SmallGroup>> build() override;

  // One pass of the list's sync loop now; completes when it ends (at once when not signed in).
  QCoro::Task<> refresh();

 private:
  void cacheDelivered(QList<SmallGroup> groups);
  void cacheFailed(std::exception_ptr error);
  void syncFailed(std::exception_ptr error);
  void syncSucceeded();
  // Shows the cached groups, or the failure when there is no group to show.
  void publish();

  std::optional<QString> workspaceId_;
  std::shared_ptr<GroupsRepository> repository_;
  std::shared_ptr<SyncRetryLoop> loop_;
  // Settles with the cache's first answer; build() waits on it.
  foundation::Completer<> firstAnswer_;
  QList<SmallGroup> latest_;
  std::exception_ptr cacheError_;
  // The last pass's failure; cleared by a pass that succeeds.
  std::exception_ptr syncError_;
  bool cacheAnswered_ = false;
  bool delivered_ = false;
};

extern const foundation::AsyncNotifierProvider<GroupsListController> groupsListControllerProvider;

}  // namespace halvoren
