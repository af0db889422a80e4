#include "app/core/storage/db/ownerless_queue.h"
#include "app/core/storage/db/app_database.h"
#include "app/core/storage/db/tables/app_kv.h"
#include "app/core/storage/db/tables/app_outbox_messages.h"
#include "app/core/storage/db/tables/app_task_ops.h"

#include "foundation/sql/sql_column_def.h"

#include <utility>

namespace halvoren {

using namespace Qt::StringLiterals;
using foundation::SqlConnection;
using foundation::SqlValue;

namespace {

// The first version whose task operations carry their owner; outbox rows have had one since version 17.
constexpr int kOwnedQueuesVersion = 27;
const QString kPendingKey = u"db.ownerless_queue_pending"_s;

OwnerlessQueueOutcome settle(SqlConnection& c, const AppDatabaseTables& tables,
                             std::optional<qint64> userId) {
  OwnerlessQueueOutcome outcome;
  const QString kv = foundation::quoteIdentifier(tables.appKv().def().name());
  const std::pair<const foundation::SqlTableDef*, qint64*> queues[] = {
      {&tables.appOutboxMessages().def(), &outcome.messages}, {&tables.appTaskOps().def(), &outcome.taskOps}};
  c.transaction([&] {
    if (c.select(u"SELECT 1 FROM "_s + kv + u" WHERE \"key\" = ?"_s, {SqlValue(kPendingKey)}).isEmpty())
      return;
    outcome.settled = true;
    outcome.adopted = userId.has_value();
    for (const auto& [table, count] : queues) {
      const QString name = foundation::quoteIdentifier(table->name());
      *count = userId ? c.execute(u"UPDATE "_s + name +
                                      u" SET \"owner_user_id\" = ? WHERE \"owner_user_id\" IS NULL"_s,
                                  {SqlValue(QString::number(*userId))})
                      : c.execute(u"DELETE FROM "_s + name + u" WHERE \"owner_user_id\" IS NULL"_s);
    }
    c.execute(u"DELETE FROM "_s + kv + u" WHERE \"key\" = ?"_s, {SqlValue(kPendingKey)});
  });
  return outcome;
}

}  // namespace

void noteUpgradeForOwnerlessQueue(SqlConnection& c, int fromVersion) {
  if (fromVersion <= 0 || fromVersion >= kOwnedQueuesVersion) return;
  c.execute(u"INSERT OR REPLACE INTO \"app_kv\" (\"key\", \"value\", \"updated_at\") VALUES (?, ?, 0)"_s,
            {SqlValue(kPendingKey), SqlValue(QString::number(fromVersion))});
}

QCoro::Task<OwnerlessQueueOutcome> settleOwnerlessQueue(std::shared_ptr<AppDatabase> db,
                                                        std::optional<qint64> storedUserId) {
  auto job = [tables = static_cast<const AppDatabaseTables*>(db.get()), storedUserId](SqlConnection& c) {
    return settle(c, *tables, storedUserId);
  };
  co_return co_await db->run(job);
}

}  // namespace halvoren
