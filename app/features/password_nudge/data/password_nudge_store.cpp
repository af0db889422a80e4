#include "app/features/password_nudge/data/password_nudge_store.h"
#include "app/core/storage/db/daos/kv/kv_dao.h"

using namespace Qt::StringLiterals;

namespace halvoren {

namespace {

std::optional<qint64> parsed(const QMap<QString, QString>& rows, const QString& key) {
  auto it = rows.constFind(key);
  if (it == rows.cend()) return std::nullopt;
  bool ok = false;
  const qint64 value = it.value().trimmed().toLongLong(&ok);
  return ok ? std::optional<qint64>(value) : std::nullopt;
}

}  // namespace

QCoro::Task<PasswordNudgeRecord> PasswordNudgeStore::read() {
  auto kv = kv_;
  const QSet<QString> keys{kSessions, kFirstSeenMs, kLastPromptMs, kPromptCount, kDone, kPriorityPending};
  const QMap<QString, QString> rows = co_await kv->getMany(keys);
  PasswordNudgeRecord record;
  record.done = rows.value(kDone) == u"1"_s;
  record.firstSeenMs = parsed(rows, kFirstSeenMs);
  record.lastPromptMs = parsed(rows, kLastPromptMs);
  record.priorityPending = rows.value(kPriorityPending) == u"1"_s;
  record.promptCount = parsed(rows, kPromptCount).value_or(0);
  record.sessionCount = parsed(rows, kSessions).value_or(0);
  co_return record;
}

QCoro::Task<PasswordNudgeRecord> PasswordNudgeStore::registerSession(qint64 nowMs) {
  auto kv = kv_;
  PasswordNudgeRecord record = co_await read();
  record.sessionCount += 1;
  co_await kv->setString(kSessions, QString::number(record.sessionCount));
  if (!record.firstSeenMs) {
    co_await kv->setString(kFirstSeenMs, QString::number(nowMs));
    record.firstSeenMs = nowMs;
  }
  co_return record;
}

QCoro::Task<> PasswordNudgeStore::markPromptShown(qint64 nowMs) {
  auto kv = kv_;
  const PasswordNudgeRecord record = co_await read();
  co_await kv->setString(kLastPromptMs, QString::number(nowMs));
  co_await kv->setString(kPromptCount, QString::number(record.promptCount + 1));
  co_await kv->setString(kPriorityPending, u"0"_s);
}

QCoro::Task<> PasswordNudgeStore::markDone() {
  auto kv = kv_;
  co_await kv->setString(kDone, u"1"_s);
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
