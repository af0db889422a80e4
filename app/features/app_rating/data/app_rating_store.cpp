#include "app/features/app_rating/data/app_rating_store.h"

#include "app/core/storage/db/daos/kv/kv_dao.h"

using namespace Qt::StringLiterals;

namespace halvoren {

namespace {

// Decimal digits with an optional sign only: "12abc", "1e3" and " 7 " are not counts.
std::optional<qint64> decimal(const QMap<QString, QString>& rows, const QString& key) {
  const auto it = rows.constFind(key);
  if (it == rows.cend()) return std::nullopt;
  bool ok = false;
  const qint64 value = it.value().toLongLong(&ok, 10);
  return ok ? std::optional<qint64>(value) : std::nullopt;
}

}  // namespace

QCoro::Task<AppRatingRecord> AppRatingStore::read() {
  auto kv = kv_;
  const QSet<QString> keys{kSessions, kFirstSeenMs, kLastPromptMs, kPromptCount, kDone};
  const QMap<QString, QString> rows = co_await kv->getMany(keys);
  AppRatingRecord record;
  record.done = rows.value(kDone) == u"1"_s;
  record.firstSeenMs = decimal(rows, kFirstSeenMs);
  record.lastPromptMs = decimal(rows, kLastPromptMs);
  record.promptCount = decimal(rows, kPromptCount).value_or(0);
  record.sessionCount = decimal(rows, kSessions).value_or(0);
  co_return record;
}

QCoro::Task<AppRatingRecord> AppRatingStore::registerSession(qint64 nowMs) {
  auto kv = kv_;
  AppRatingRecord record = co_await read();
  record.sessionCount += 1;
  co_await kv->setString(kSessions, QString::number(record.sessionCount));
  if (!record.firstSeenMs) {
    co_await kv->setString(kFirstSeenMs, QString::number(nowMs));
    record.firstSeenMs = nowMs;
  }
  co_return record;
}

QCoro::Task<> AppRatingStore::markPromptShown(qint64 nowMs) {
  auto kv = kv_;
  const AppRatingRecord record = co_await read();
  co_await kv->setString(kLastPromptMs, QString::number(nowMs));
  co_await kv->setString(kPromptCount, QString::number(record.promptCount + 1));
}

QCoro::Task<> AppRatingStore::markDone() {
  auto kv = kv_;
  co_await kv->setString(kDone, u"1"_s);
}

const foundation::Provider<std::shared_ptr<AppRatingStore>> appRatingStoreProvider =
    foundation::Provider<std::shared_ptr<AppRatingStore>>::keepAlive(
        u"appRatingStoreProvider"_s,
        [](foundation::Ref& ref) { return std::make_shared<AppRatingStore>(ref.watch(kvDaoProvider)); });

}  // namespace halvoren
