// ListSyncStatus: the sync status of one local-first list ("chats", "messages:42", "contacts", …), shared by
// its one writer (the list's retry loop) and every screen that shows an offline subtitle.
//
//   auto status = ref.watch(listSyncStatusProvider(u"contacts"_s));          // SyncStatus
//   container.read(listSyncStatusProvider(u"contacts"_s).notifier())->set(SyncStatus::syncingStatus());
//
// Every member starts idle and lives for the process. set() notifies only on a change. UI thread only.
#pragma once

#include "app/core/offline/sync_status.h"
#include "foundation/di/family.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/reactive/state_notifier.h"

#include <QtCore/QString>

namespace halvoren {

class ListSyncStatus : public foundation::StateNotifier<SyncStatus> {
 public:
  ListSyncStatus() : StateNotifier(SyncStatus::idleStatus()) {}
  void set(const SyncStatus& status) { setState(status); }
};

extern const foundation::NotifierFamily<ListSyncStatus, QString> listSyncStatusProvider;

}  // namespace halvoren
