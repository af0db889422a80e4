// KvTasksSyncTokenStore: the task sync token and last-success time kept in the key-value table, under
// "tasks:<workspace id>:syncToken" and "tasks:<workspace id>:lastSyncOkMs" (decimal epoch milliseconds).
// Sign-out clears them with the rest of the table.
//
//   KvTasksSyncTokenStore store(kvDao);
//   co_await store.writeToken(u"7"_s, page.pagination.syncToken.value(), ticket);
//
// Holds only the DAO. UI thread only; a call keeps the DAO alive itself.
#pragma once

#include "app/features/tasks/data/tasks_sync_token_store.h"

#include <memory>

namespace halvoren {

class KvDao;

class KvTasksSyncTokenStore final : public TasksSyncTokenStore {
 public:
  explicit KvTasksSyncTokenStore(std::shared_ptr<KvDao> kv);

  static QString tokenKey(const QString& workspaceId);
  static QString lastOkKey(const QString& workspaceId);

  QCoro::Task<std::optional<QString>> readToken(QString workspaceId) override;
  QCoro::Task<> writeToken(QString workspaceId, QString token, WriteTicket ticket) override;
  QCoro::Task<std::optional<qint64>> readLastSyncOkMs(QString workspaceId) override;
  QCoro::Task<> writeLastSyncOkMs(QString workspaceId, qint64 epochMs, WriteTicket ticket) override;

 private:
  std::shared_ptr<KvDao> kv_;
};

}  // namespace halvoren
