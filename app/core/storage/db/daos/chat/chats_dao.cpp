#include "app/core/storage/db/daos/chat/chats_dao.h"
#include "app/core/storage/db/app_database.h"

#include "foundation/sql/sql_list_param.h"

#include <QtCore/QSet>

namespace halvoren {

using namespace Qt::StringLiterals;
using foundation::InsertMode;
using foundation::SqlConnection;

namespace {
const QString kListOrder = u"\"last_message_at_ms\" IS NULL, \"last_message_at_ms\" DESC, \"id\" DESC"_s;
}  // namespace

ChatsDao::ChatsDao(std::shared_ptr<AppDatabase> database) : database_(std::move(database)) {}

QList<ChatListEntity> ChatsDao::getAllSync(SqlConnection& c) const {
  return c.selectRows(database_->appChats(), {}, kListOrder);
}

QList<ChatListEntity> ChatsDao::getFirstSync(SqlConnection& c, qint64 count,
                                             const QList<qint64>& alsoIds) const {
  QList<ChatListEntity> rows = c.selectRows(database_->appChats(), {}, kListOrder, count);
  if (alsoIds.isEmpty()) return rows;
  QSet<qint64> read;
  for (const ChatListEntity& row : std::as_const(rows)) read.insert(row.id);
  for (ChatListEntity& row :
       c.selectRows(database_->appChats(), foundation::inList(u"\"id\""_s, alsoIds), kListOrder)) {
    if (!read.contains(row.id)) rows.append(std::move(row));
  }
  return rows;
}

void ChatsDao::upsertAllSync(SqlConnection& c, const QList<AppChatsCompanion>& rows) const {
  if (rows.isEmpty()) return;
  c.transaction([&] {
    for (const AppChatsCompanion& row : rows) c.upsert(database_->appChats(), row);
  });
}

void ChatsDao::reconcileSync(SqlConnection& c, const QList<AppChatsCompanion>& rows) const {
  QList<qint64> ids;
  for (const AppChatsCompanion& row : rows) {
    if (row.id.value()) ids.append(*row.id.value());
  }
  c.transaction([&] {
    for (const AppChatsCompanion& row : rows) c.insert(database_->appChats(), row, InsertMode::orReplace);
    c.deleteWhere(database_->appChats(),
                  rows.isEmpty() ? foundation::SqlExpr() : foundation::notInList(u"\"id\""_s, ids));
  });
}

void ChatsDao::clearAllSync(SqlConnection& c) const { c.deleteWhere(database_->appChats()); }

QCoro::Task<QList<ChatListEntity>> ChatsDao::getAll() {
  auto job = [dao = *this](SqlConnection& c) { return dao.getAllSync(c); };
  co_return co_await database_->run(job);
}

QCoro::Task<bool> ChatsDao::upsertAll(QList<AppChatsCompanion> rows, WriteTicket ticket) {
  if (rows.isEmpty()) co_return ticket.holds();
  auto job = [dao = *this, rows](SqlConnection& c) { dao.upsertAllSync(c, rows); };
  co_return co_await database_->runFor(ticket, job);
}

QCoro::Task<bool> ChatsDao::reconcile(QList<AppChatsCompanion> rows, WriteTicket ticket) {
  auto job = [dao = *this, rows](SqlConnection& c) { dao.reconcileSync(c, rows); };
  co_return co_await database_->runFor(ticket, job);
}

WriteTicket ChatsDao::ticket() const { return database_->writeGate().ticket(); }

QCoro::Task<> ChatsDao::clearAll() {
  auto job = [dao = *this](SqlConnection& c) { dao.clearAllSync(c); };
  co_await database_->run(job);
}

foundation::Stream<QList<ChatListEntity>> ChatsDao::watchAll() {
  auto query = [dao = *this](SqlConnection& c) { return dao.getAllSync(c); };
  return database_->watch({database_->appChats().sqlName()}, query);
}

}  // namespace halvoren
