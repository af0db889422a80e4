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

#include "app/core/offline/local_first_list_notifier.h"
#include "app/features/groups/domain/small_group.h"

#include "foundation/di/async_notifier_provider.h"

namespace halvoren {

class GroupsRepository;

class GroupsListController : public LocalFirstListNotifier<SmallGroup, GroupsRepository> {
 public:
  explicit GroupsListController(foundation::Ref& ref);
};

extern const foundation::AsyncNotifierProvider<GroupsListController> groupsListControllerProvider;

}  // namespace halvoren
