#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/core/storage/db/app_database.h"
#include "app/core/storage/db/daos/kv/kv_prefix_reads.h"
#include "app/core/storage/db/tables/app_kv.h"
#include "foundation/async/clock.h"

#include <QtCore/QStringList>

namespace halvoren {

using namespace Qt::StringLiterals;
using foundation::SqlConnection;
using foundation::SqlExpr;
using foundation::SqlValue;

namespace {

const QString kKeyColumn = u"\"key\""_s;

SqlExpr keyIn(const QList<QString>& keys) {
  QStringList marks;
  QList<SqlValue> params;
  marks.reserve(keys.size());
  params.reserve(keys.size());
  for (const QString& key : keys) {
    marks.append(u"?"_s);
    params.append(SqlValue(key));
  }
  return SqlExpr(kKeyColumn + u" IN ("_s + marks.join(u", "_s) + u")"_s, params);
}

}  // namespace

KvDao::KvDao(std::shared_ptr<AppDatabase> database, std::shared_ptr<foundation::Clock> clock)
    : database_(std::move(database)), clock_(std::move(clock)) {}

std::optional<QString> KvDao::getStringSync(SqlConnection& c, const QString& key) const {
  const auto rows = c.selectRows(database_->appKv(), SqlExpr(kKeyColumn + u" = ?"_s, {SqlValue(key)}), {}, 1);
  if (rows.isEmpty()) return std::nullopt;
  return rows.first().value;
}

void KvDao::setStringSync(SqlConnection& c, const QString& key, const QString& value, qint64 nowMs) const {
  c.upsert(database_->appKv(), AppKvCompanion::insert(key, value, nowMs));
}

void KvDao::removeSync(SqlConnection& c, const QString& key) const {
  c.deleteWhere(database_->appKv(), SqlExpr(kKeyColumn + u" = ?"_s, {SqlValue(key)}));
}

QMap<QString, QString> KvDao::getManySync(SqlConnection& c, const QSet<QString>& keys) const {
  QMap<QString, QString> values;
  if (keys.isEmpty()) return values;
  for (const AppKvEntry& row : c.selectRows(database_->appKv(), keyIn(keys.values())))
    values.insert(row.key, row.value);
  return values;
}

void KvDao::applyManySync(SqlConnection& c, const Changes& changes, qint64 nowMs) const {
  if (changes.isEmpty()) return;
  QList<QString> deletions;
  c.transaction([&] {
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
      if (it.value()) {
        setStringSync(c, it.key(), *it.value(), nowMs);
      } else {
        deletions.append(it.key());
      }
    }
    if (!deletions.isEmpty()) c.deleteWhere(database_->appKv(), keyIn(deletions));
  });
}

void KvDao::clearAllSync(SqlConnection& c) const { c.deleteWhere(database_->appKv()); }

void KvDao::removeByPrefixSync(SqlConnection& c, const QString& prefix) const {
  if (prefix.isEmpty()) return;
  SqlExpr range(kKeyColumn + u" >= ?"_s, {SqlValue(prefix)});
  if (const auto upper = kvPrefixUpperBound(prefix)) {
    range = range && SqlExpr(kKeyColumn + u" < ?"_s, {SqlValue(*upper)});
  }
  c.deleteWhere(database_->appKv(), range);
}

QCoro::Task<std::optional<QString>> KvDao::getString(QString key) {
  auto job = [dao = *this, key](SqlConnection& c) { return dao.getStringSync(c, key); };
  co_return co_await database_->run(job);
}

QCoro::Task<> KvDao::setString(QString key, QString value) {
  const qint64 now = clock_->nowMs();
  auto job = [dao = *this, key, value, now](SqlConnection& c) { dao.setStringSync(c, key, value, now); };
  co_await database_->run(job);
}

QCoro::Task<bool> KvDao::setStringFor(QString key, QString value, WriteTicket ticket) {
  const qint64 now = clock_->nowMs();
  auto job = [dao = *this, key, value, now](SqlConnection& c) { dao.setStringSync(c, key, value, now); };
  co_return co_await database_->runFor(ticket, job);
}

WriteTicket KvDao::ticket() const { return database_->writeGate().ticket(); }

QCoro::Task<> KvDao::remove(QString key) {
  auto job = [dao = *this, key](SqlConnection& c) { dao.removeSync(c, key); };
  co_await database_->run(job);
}

QCoro::Task<QMap<QString, QString>> KvDao::getMany(QSet<QString> keys) {
  if (keys.isEmpty()) co_return QMap<QString, QString>();
  auto job = [dao = *this, keys](SqlConnection& c) { return dao.getManySync(c, keys); };
  co_return co_await database_->run(job);
}

QCoro::Task<> KvDao::applyMany(Changes changes) {
  if (changes.isEmpty()) co_return;
  const qint64 now = clock_->nowMs();
  auto job = [dao = *this, changes, now](SqlConnection& c) { dao.applyManySync(c, changes, now); };
  co_await database_->run(job);
}

QCoro::Task<> KvDao::clearAll() {
  auto job = [dao = *this](SqlConnection& c) { dao.clearAllSync(c); };
  co_await database_->run(job);
}

QCoro::Task<> KvDao::removeByPrefix(QString prefix) {
  auto job = [dao = *this, prefix](SqlConnection& c) { dao.removeByPrefixSync(c, prefix); };
  co_await database_->run(job);
}

foundation::Stream<std::optional<QString>> KvDao::watchString(QString key) {
  auto query = [dao = *this, key](SqlConnection& c) { return dao.getStringSync(c, key); };
  return database_->watch({database_->appKv().sqlName()}, query);
}

}  // namespace halvoren
