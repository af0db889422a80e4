#include "app/features/password_nudge/data/password_nudge_store.h"

#include "app/core/storage/db/daos/kv/kv_dao.h"

using namespace Qt::StringLiterals;

namespace halvoren {

QCoro::Task<PasswordNudgeRecord> PasswordNudgeStore::read() {
  auto kv = kv_;
  const KvPromptCounters counters = counters_;
  QSet<QString> keys = counters.keys();
  keys.insert(kPriorityPending);
  const QMap<QString, QString> rows = co_await kv->getMany(keys);
  PasswordNudgeRecord record;
  static_cast<PromptCounts&>(record) = counters.parse(rows);
  record.priorityPending = rows.value(kPriorityPending) == u"1"_s;
  co_return record;
}

QCoro::Task<PasswordNudgeRecord> PasswordNudgeStore::registerSession(qint64 nowMs) {
  const KvPromptCounters counters = counters_;
  PasswordNudgeRecord record = co_await read();
  static_cast<PromptCounts&>(record) = co_await counters.registerSession(record, nowMs);
  co_return record;
}

QCoro::Task<> PasswordNudgeStore::markPromptShown(qint64 nowMs) {
  auto kv = kv_;
  const KvPromptCounters counters = counters_;
  co_await counters.markPromptShown(co_await read(), nowMs);
  co_await kv->setString(kPriorityPending, u"0"_s);
}

QCoro::Task<> PasswordNudgeStore::markDone() {
  auto kv = kv_;
  const KvPromptCounters counters = counters_;
  co_await counters.markDone();
  co_await kv->setString(kPriorityPending, u"0"_s);
}

QCoro::Task<> PasswordNudgeStore::clearPriority() {
  auto kv = kv_;
  co_await kv->setString(kPriorityPending, u"0"_s);
}

QCoro::Task<> PasswordNudgeStore::markPriorityPending() {
  auto kv = kv_;
  co_await kv->setString(kPriorityPending, u"1"_s);
}

const foundation::Provider<std::shared_ptr<PasswordNudgeStore>> passwordNudgeStoreProvider =
    foundation::Provider<std::shared_ptr<PasswordNudgeStore>>::keepAlive(
        QStringLiteral("passwordNudgeStoreProvider"),
        [](foundation::Ref& ref) { return std::make_shared<PasswordNudgeStore>(ref.watch(kvDaoProvider)); });

}  // namespace halvoren
