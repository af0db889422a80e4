// attachLocalFirstSync: wires a local-first list's network refresh to its list key and to the signals that
// should refresh it, in one call from the list's controller.
//
//   ContactsListController(Ref& ref)
//       : loop_(attachLocalFirstSync(ref, u"contacts"_s, [repo] { return repo->refresh(); })) {}
//   QCoro::Task<> pullToRefresh() { return loop_->run(); }
//
// The loop reports to listSyncStatusProvider(key), is poked when connectivity becomes online (from any other
// status) and on every realtime reconnect, is disposed with the calling provider's build, and starts its
// first pass on the next turn. The caller keeps the returned loop. UI thread only.
#pragma once

#include "app/core/offline/sync_retry_loop.h"
#include "foundation/di/ref.h"

#include <QtCore/QString>

#include <memory>

namespace halvoren {

std::shared_ptr<SyncRetryLoop> attachLocalFirstSync(foundation::Ref& ref, const QString& key,
                                                    SyncRetryLoop::PassTask task,
                                                    SyncRetryLoop::ErrorCallback onError = {});

}  // namespace halvoren
