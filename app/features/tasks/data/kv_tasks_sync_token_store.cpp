#include "app/features/tasks/data/kv_tasks_sync_token_store.h"

#include "app/core/storage/db/daos/kv/kv_dao.h"

namespace halvoren {

KvTasksSyncTokenStore::KvTasksSyncTokenStore(std::shared_ptr<KvDao> kv) : kv_(std::move(kv)) {}

QString KvTasksSyncTokenStore::tokenKey(const QString& workspaceId) {
  return QStringLiteral("tasks:") + workspaceId + QStringLiteral(":syncToken");
}

QString KvTasksSyncTokenStore::lastOkKey(const QString& workspaceId) {
  return QStringLiteral("tasks:") + workspaceId + QStringLiteral(":lastSyncOkMs");
}

QCoro::Task<std::optional<QString>> KvTasksSyncTokenStore::readToken(QString workspaceId) {
  auto kv = kv_;
  co_return co_await kv->getString(tokenKey(workspaceId));
}

QCoro::Task<> KvTasksSyncTokenStore::writeToken(QString workspaceId, QString token, WriteTicket ticket) {
  auto kv = kv_;
  co_await kv->setStringFor(tokenKey(workspaceId), std::move(token), ticket);
}

QCoro::Task<std::optional<qint64>> KvTasksSyncTokenStore::readLastSyncOkMs(QString workspaceId) {
  auto kv = kv_;
  const std::optional<QString> text = co_await kv->getString(lastOkKey(workspaceId));
  if (!text) co_return std::nullopt;
  // Decimal digits only (an optional minus): "12abc", " 12" and "1e3" are not a time.
  bool ok = false;
  const qint64 value = text->toLongLong(&ok, 10);
  if (!ok || text->isEmpty() || text->trimmed() != *text || text->startsWith(u'+')) co_return std::nullopt;
  co_return value;
}

QCoro::Task<> KvTasksSyncTokenStore::writeLastSyncOkMs(QString workspaceId, qint64 epochMs,
                                                       WriteTicket ticket) {
  auto kv = kv_;
  co_await kv->setStringFor(lastOkKey(workspaceId), QString::number(epochMs), ticket);
}

}  // namespace halvoren
