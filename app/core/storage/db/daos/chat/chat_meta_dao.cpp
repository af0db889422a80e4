#include "app/core/storage/db/daos/chat/chat_meta_dao.h"
#include "app/core/storage/db/app_database.h"

namespace halvoren {

using namespace Qt::StringLiterals;
using foundation::SqlConnection;
using foundation::SqlExpr;
using foundation::SqlValue;

namespace {

SqlExpr metaOfChat(qint64 chatId) { return SqlExpr(u"\"chat_id\" = ?"_s, {SqlValue(chatId)}); }

// Keeps the `limit` most recently written rows of `table`; `chatId`, written just now, is always one of them.
void trim(SqlConnection& c, const foundation::SqlTable& table, qint64 chatId, int limit) {
  const QString name = u"\""_s + table.sqlName() + u"\""_s;
  c.execute(u"DELETE FROM "_s + name + u" WHERE \"chat_id\" NOT IN (SELECT \"chat_id\" FROM "_s + name +
                u" ORDER BY (\"chat_id\" = ?) DESC, \"updated_at_ms\" DESC LIMIT ?)"_s,
            {SqlValue(chatId), SqlValue(limit)});
}

template <typename Table, typename Companion>
void upsertSnapshot(SqlConnection& c, const Table& table, qint64 chatId, const QString& payload, qint64 nowMs,
                    int limit) {
  c.transaction([&] {
    c.upsert(table, Companion{.chatId = chatId, .payload = payload, .updatedAtMs = nowMs});
    trim(c, table, chatId, limit);
  });
}

template <typename Table>
auto snapshotOf(SqlConnection& c, const Table& table, qint64 chatId) -> std::optional<typename Table::Row> {
  const auto rows = c.selectRows(table, metaOfChat(chatId), {}, 1);
  if (rows.isEmpty()) return std::nullopt;
  return rows.first();
}

}  // namespace

ChatMetaDao::ChatMetaDao(std::shared_ptr<AppDatabase> database) : database_(std::move(database)) {}

void ChatMetaDao::upsertMetaSync(SqlConnection& c, qint64 chatId, const QString& payload,
                                 qint64 nowMs) const {
  upsertSnapshot<AppChatMeta, AppChatMetaCompanion>(c, database_->appChatMeta(), chatId, payload, nowMs,
                                                    kCachedChats);
}

void ChatMetaDao::upsertParticipantsSync(SqlConnection& c, qint64 chatId, const QString& payload,
                                         qint64 nowMs) const {
  upsertSnapshot<AppChatParticipants, AppChatParticipantsCompanion>(c, database_->appChatParticipants(),
                                                                    chatId, payload, nowMs, kCachedChats);
}

std::optional<ChatMetaEntity> ChatMetaDao::getMetaSync(SqlConnection& c, qint64 chatId) const {
  return snapshotOf(c, database_->appChatMeta(), chatId);
}

std::optional<ChatParticipantsEntity> ChatMetaDao::getParticipantsSync(SqlConnection& c,
                                                                       qint64 chatId) const {
  return snapshotOf(c, database_->appChatParticipants(), chatId);
}

void ChatMetaDao::clearAllSync(SqlConnection& c) const {
  c.transaction([&] {
    c.deleteWhere(database_->appChatMeta());
    c.deleteWhere(database_->appChatParticipants());
  });
}

QCoro::Task<bool> ChatMetaDao::upsertMeta(qint64 chatId, QString payload, qint64 nowMs, WriteTicket ticket) {
  auto job = [dao = *this, chatId, payload, nowMs](SqlConnection& c) {
    dao.upsertMetaSync(c, chatId, payload, nowMs);
  };
  co_return co_await database_->runFor(ticket, job);
}

QCoro::Task<bool> ChatMetaDao::upsertParticipants(qint64 chatId, QString payload, qint64 nowMs,
                                                  WriteTicket ticket) {
  auto job = [dao = *this, chatId, payload, nowMs](SqlConnection& c) {
    dao.upsertParticipantsSync(c, chatId, payload, nowMs);
  };
  co_return co_await database_->runFor(ticket, job);
}

QCoro::Task<std::optional<ChatMetaEntity>> ChatMetaDao::getMeta(qint64 chatId) {
  auto job = [dao = *this, chatId](SqlConnection& c) { return dao.getMetaSync(c, chatId); };
  co_return co_await database_->run(job);
}

QCoro::Task<std::optional<ChatParticipantsEntity>> ChatMetaDao::getParticipants(qint64 chatId) {
  auto job = [dao = *this, chatId](SqlConnection& c) { return dao.getParticipantsSync(c, chatId); };
  co_return co_await database_->run(job);
}

WriteTicket ChatMetaDao::ticket() const { return database_->writeGate().ticket(); }

QCoro::Task<> ChatMetaDao::clearAll() {
  auto job = [dao = *this](SqlConnection& c) { dao.clearAllSync(c); };
  co_await database_->run(job);
}

}  // namespace halvoren
