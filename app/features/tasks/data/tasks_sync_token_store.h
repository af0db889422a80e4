// TasksSyncTokenStore: where the task pull sync keeps, per workspace, the server's last sync token and the
// time of the last complete pass. The pull sync reads the token at the start of a pass and writes both at its
// end; the staleness banner reads the time.
//
//   std::optional<QString> token = co_await store->readToken(u"7"_s);
//   co_await store->writeLastSyncOkMs(u"7"_s, clock->nowMs(), ticket);   // the pass's ticket
//
// Failures of the storage reach the caller. UI thread only.
#pragma once

#include "app/core/storage/db/write_gate.h"

#include "foundation/async/task.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

class TasksSyncTokenStore {
 public:
  virtual ~TasksSyncTokenStore() = default;

  virtual QCoro::Task<std::optional<QString>> readToken(QString workspaceId) = 0;
  // The writes store what a pass of the pull sync ended with: each takes the ticket the pass took before its
  // first request and writes nothing once the session has changed.
  virtual QCoro::Task<> writeToken(QString workspaceId, QString token, WriteTicket ticket) = 0;
  // None when nothing was stored or the stored text is not a decimal integer.
  virtual QCoro::Task<std::optional<qint64>> readLastSyncOkMs(QString workspaceId) = 0;
  virtual QCoro::Task<> writeLastSyncOkMs(QString workspaceId, qint64 epochMs, WriteTicket ticket) = 0;
};

}  // namespace halvoren
