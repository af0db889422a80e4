// MinistriesListController: the active workspace's ministries from the local table, kept fresh from the server
// under the list key "ministries". The list and module screens, the master-detail pane, the ministry page
// (children, parent name), the form (parent choices) and audience pickers watch it; every change to a ministry
// invalidates it, and its rebuild syncs again.
//
//   scope_.watch(ministriesListControllerProvider,
//                [this](const AsyncValue<QList<Ministry>>& list) { show(list); });
//   co_await container.read(ministriesListControllerProvider.notifier())->refresh();   // pull to refresh
//   bool ok = co_await controller->setPinned(ministry, true);  // shown at once, put back when refused
//
// Loading until the table answers; while the session is not signed in with a workspace it stays loading and
// starts no sync. The cached ministries come pinned first, then by lower-cased name, then by id. A failed sync
// that is not an outage becomes the error only while no ministry is shown; with ministries on screen the list
// stays and the sync status of "ministries" reports the failure. Each build makes a new sync loop. A pin change
// shows at once in the interim order of withMinistryPin until the table next changes. Auto-dispose; UI thread
// only.
#pragma once

#include "app/core/offline/local_first_list_notifier.h"
#include "app/features/ministries/domain/ministry.h"

#include "foundation/async/task.h"
#include "foundation/di/async_notifier.h"
#include "foundation/di/async_notifier_provider.h"
#include "foundation/di/provider.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <exception>
#include <memory>
#include <optional>

namespace halvoren {

class MinistriesRepository;

inline constexpr char16_t kMinistriesListKey[] = u"ministries";

// The list with every ministry of that id given that pin state, sorted pinned first, then by descending id
// (the interim order while the server is told). Pure.
QList<Ministry> withMinistryPin(const QList<Ministry>& ministries, qint64 ministryId, bool pinned);

class MinistriesListController : public LocalFirstListNotifier<Ministry, MinistriesRepository> {
 public:
  explicit MinistriesListController(foundation::Ref& ref);

  // True when the server took the change. False, with the pin put back, when it was refused (a
  // MinistriesException); false without any call while no list is loaded. Other failures propagate and leave
  // the shown pin as it is.
  QCoro::Task<bool> setPinned(Ministry ministry, bool pinned);
};

extern const foundation::AsyncNotifierProvider<MinistriesListController> ministriesListControllerProvider;

// The live count on the ministries tile of the home module grid: the number of ministries in the list's last
// value, 0 while none is loaded. Auto-dispose.
extern const foundation::Provider<int> ministriesBadgeCountProvider;

}  // namespace halvoren
