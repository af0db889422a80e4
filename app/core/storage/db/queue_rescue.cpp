#include "app/core/storage/db/queue_rescue.h"

#include "app/core/storage/db/app_database.h"
#include "app/core/storage/db/tables/app_chats.h"

#include "foundation/async/debug_print.h"
#include "foundation/json/json.h"
#include "foundation/sql/database.h"
#include "foundation/sql/sql_column_def.h"
#include "foundation/sql/sql_error.h"

#include <algorithm>
#include <optional>

namespace halvoren {

using namespace Qt::StringLiterals;
using foundation::SqlConnection;
using foundation::SqlExpr;

namespace {

template <typename Row>
struct Walked {
  QList<Row> rows;
  int lost = 0;
  bool uncounted = false;
  QList<qint64> lostIds;  // the row ids of the rows counted lost
};

// The row ids a walk of the table's tree reaches; false when it stopped at a damaged page.
bool collectRowIds(SqlConnection& c, const QString& table, const QString& order, QList<qint64>* ids) {
  try {
    // The table's name is ours, never outside text.
    c.forEachRow(u"SELECT rowid FROM "_s + foundation::quoteIdentifier(table) + u" ORDER BY rowid "_s + order,
                 {}, [ids](const foundation::SqlStatement& st) { ids->append(st.columnInt64(0)); });
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// A payload that is no longer JSON is damage SQLite read through without noticing (an overwritten page of a
// long message): the row cannot be sent as it was written.
bool wholePayload(const QString& payload) {
  return !foundation::Json::parse(payload.toStdString(), nullptr, /*allow_exceptions=*/false).is_discarded();
}

template <typename Table>
Walked<typename Table::Row> walk(SqlConnection& c, const Table& table) {
  Walked<typename Table::Row> walked;
  QList<qint64> ids;
  if (!collectRowIds(c, table.sqlName(), u"ASC"_s, &ids)) {
    // From the other end the walk may reach the rows beyond the damaged page.
    walked.uncounted = true;
    collectRowIds(c, table.sqlName(), u"DESC"_s, &ids);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  }
  for (const qint64 id : ids) {
    try {
      const auto rows = c.selectRows(table, SqlExpr(u"rowid = ?"_s, {id}));
      if (rows.size() == 1 && wholePayload(rows.first().payload)) {
        walked.rows.append(rows.first());
        continue;
      }
    } catch (const std::exception&) {
    }
    ++walked.lost;
    walked.lostIds.append(id);
  }
  return walked;
}

// The chat a lost message was going to, read alone: the column sits in the row's first part, which a long
// message's damaged pages of its own leave whole. None when even that cannot be read.
std::optional<qint64> chatOfLostRow(SqlConnection& c, const AppOutboxMessages& outbox, qint64 rowId) {
  try {
    const auto rows = c.select(
        u"SELECT chat_id FROM "_s + foundation::quoteIdentifier(outbox.sqlName()) + u" WHERE rowid = ?"_s,
        {rowId});
    if (rows.size() == 1 && rows.first().at(0).type() == foundation::SqlValue::Type::integer)
      return rows.first().at(0).toInt64();
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

// The cached list entries of `chatIds` that can still be read whole.
QHash<qint64, QString> chatEntriesOf(SqlConnection& c, const AppChats& chats, const QList<qint64>& chatIds) {
  QHash<qint64, QString> entries;
  for (const qint64 chatId : chatIds) {
    if (entries.contains(chatId)) continue;
    try {
      const auto rows = c.selectRows(chats, SqlExpr(u"\"id\" = ?"_s, {chatId}));
      if (rows.size() == 1 && wholePayload(rows.first().payload))
        entries.insert(chatId, rows.first().payload);
    } catch (const std::exception&) {
    }
  }
  return entries;
}

QCoro::Task<QString> fileAt(QString file) { co_return file; }

struct BothQueues {
  Walked<OutboxMessageEntity> messages;
  Walked<TaskOpEntity> taskOps;
  QList<qint64> messagesLostTo;
  QHash<qint64, QString> chatEntries;
};

}  // namespace

QCoro::Task<QueueRescue> rescueQueues(QString file, std::shared_ptr<AppDatabase> schema) {
  QueueRescue rescue;
  foundation::Database damaged({.locateFile = [file] { return fileAt(file); }, .readOnly = true});
  auto read = [outbox = &schema->appOutboxMessages(), ops = &schema->appTaskOps(),
               chats = &schema->appChats()](SqlConnection& c) {
    // SQLite refuses a file shorter than its header says (one cut short) unless the schema is writable;
    // the connection is read-only, so nothing can be written through it either way.
    c.execute(u"PRAGMA writable_schema = ON"_s);
    BothQueues both{walk(c, *outbox), walk(c, *ops), {}, {}};
    for (const qint64 rowId : both.messages.lostIds)
      if (const auto chatId = chatOfLostRow(c, *outbox, rowId)) both.messagesLostTo.append(*chatId);
    // The kept messages' chats too: a kept row the fresh file then cannot take is lost after all.
    QList<qint64> chatIds = both.messagesLostTo;
    for (const OutboxMessageEntity& row : both.messages.rows) chatIds.append(row.chatId);
    both.chatEntries = chatEntriesOf(c, *chats, chatIds);
    return both;
  };
  std::exception_ptr failure;
  try {
    BothQueues both = co_await damaged.run(read);
    rescue.messages = std::move(both.messages.rows);
    rescue.messagesLost = both.messages.lost;
    rescue.messagesUncounted = both.messages.uncounted;
    rescue.taskOps = std::move(both.taskOps.rows);
    rescue.taskOpsLost = both.taskOps.lost;
    rescue.taskOpsUncounted = both.taskOps.uncounted;
    rescue.messagesLostTo = std::move(both.messagesLostTo);
    rescue.chatEntries = std::move(both.chatEntries);
  } catch (...) {
    failure = std::current_exception();
  }
  co_await damaged.close();
  if (failure) {
    foundation::debugPrint(u"Reading the queues of the damaged DB failed, nothing rescued: "_s +
                           foundation::describeException(failure));
    rescue.messagesUncounted = true;
    rescue.taskOpsUncounted = true;
  }
  co_return rescue;
}

QueueRescue keptNone(QueueRescue rescue) {
  rescue.messagesLost += static_cast<int>(rescue.messages.size());
  for (const OutboxMessageEntity& row : rescue.messages) rescue.messagesLostTo.append(row.chatId);
  rescue.taskOpsLost += static_cast<int>(rescue.taskOps.size());
  rescue.messages.clear();
  rescue.taskOps.clear();
  return rescue;
}

QCoro::Task<QueueRescue> restoreQueues(std::shared_ptr<AppDatabase> fresh, QueueRescue rescue) {
  if (rescue.messages.isEmpty() && rescue.taskOps.isEmpty()) co_return rescue;
  auto write = [outbox = &fresh->appOutboxMessages(), ops = &fresh->appTaskOps(), messages = rescue.messages,
                taskOps = rescue.taskOps](SqlConnection& c) {
    c.transaction([&] {
      for (const OutboxMessageEntity& row : messages)
        c.insert(*outbox, row, foundation::InsertMode::orIgnore);
      for (const TaskOpEntity& row : taskOps) c.insert(*ops, row, foundation::InsertMode::orIgnore);
    });
  };
  std::exception_ptr failure;
  try {
    co_await fresh->run(write);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    foundation::debugPrint(u"Writing the rescued queues into the fresh DB failed: "_s +
                           foundation::describeException(failure));
    co_return keptNone(std::move(rescue));
  }
  co_return rescue;
}

}  // namespace halvoren
