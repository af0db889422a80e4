#include "app/core/storage/db/daos/chat/chat_messages_dao.h"

#include "app/core/storage/db/app_database.h"
#include "app/core/storage/db/search_query.h"
#include "app/core/storage/db/tables/app_cached_chats.h"
#include "foundation/json/json_limits.h"
#include "foundation/sql/sql_list_param.h"

#include "foundation/json/json.h"

#include <algorithm>

namespace halvoren {

using namespace Qt::StringLiterals;
using foundation::InsertMode;
using foundation::Json;
using foundation::SqlConnection;
using foundation::SqlExpr;
using foundation::SqlValue;

namespace {

const QString kNewestFirst = u"\"sent_at_ms\" DESC, \"message_id\" DESC"_s;

// nullopt for text that is not JSON (or nests too deep); other failures propagate.
std::optional<Json> parsePayload(const QString& payload) {
  try {
    return foundation::parseJson(payload.toUtf8());
  } catch (const foundation::JsonParseError&) {
    return std::nullopt;
  }
}

std::optional<QString> searchTextOf(const QString& payload) {
  const auto parsed = parsePayload(payload);
  if (!parsed || !parsed->is_object()) return std::nullopt;
  const auto content = parsed->find("content");
  if (content == parsed->end() || !content->is_string()) return std::nullopt;
  return foundation::jsonString(*content);
}

// The row as written: its chat, and its search text derived when it brings a payload but no search text.
AppChatMessagesCompanion prepared(AppChatMessagesCompanion row, qint64 chatId) {
  row.chatId = chatId;
  if (row.searchText.isAbsent() && row.payload.value()) {
    row.searchText = foundation::ColumnValue<QString>::ofNullable(searchTextOf(*row.payload.value()));
  }
  return row;
}

SqlExpr ofChat(qint64 chatId) { return SqlExpr(u"\"chat_id\" = ?"_s, {SqlValue(chatId)}); }

SqlExpr ofMessage(qint64 chatId, qint64 messageId) {
  return SqlExpr(u"\"chat_id\" = ? AND \"message_id\" = ?"_s, {SqlValue(chatId), SqlValue(messageId)});
}

QList<qint64> firstColumn(const QList<foundation::SqlRow>& rows) {
  QList<qint64> values;
  values.reserve(rows.size());
  for (const auto& row : rows) values.append(row.at(0).toInt64());
  return values;
}

// Marks the listed attachments of one payload deleted; the new payload, or nullopt when nothing changed.
std::optional<QString> withAttachmentsDeleted(const QString& payload, const QSet<qint64>& ids) {
  auto parsed = parsePayload(payload);
  if (!parsed || !parsed->is_object()) return std::nullopt;
  const auto attachments = parsed->find("attachments");
  if (attachments == parsed->end() || !attachments->is_array()) return std::nullopt;
  bool changed = false;
  for (Json& item : *attachments) {
    if (!item.is_object()) continue;
    const auto id = item.find("mediaUploadId");
    if (id == item.end()) continue;
    if (const auto value = foundation::jsonInteger(*id); !value || !ids.contains(*value)) continue;
    const auto deleted = item.find("deleted");
    if (deleted != item.end() && deleted->is_boolean() && deleted->get<bool>()) continue;
    item["deleted"] = true;
    changed = true;
  }
  if (!changed) return std::nullopt;
  return QString::fromUtf8(foundation::dumpJson(*parsed));
}

}  // namespace

ChatMessagesDao::ChatMessagesDao(std::shared_ptr<AppDatabase> database) : database_(std::move(database)) {}

void ChatMessagesDao::cacheChatPageSync(SqlConnection& c, qint64 chatId,
                                        const QList<AppChatMessagesCompanion>& rows, qint64 nowMs,
                                        std::optional<qint64> requestedAtMs) const {
  const auto& messages = database_->appChatMessages();
  const auto& cached = database_->appCachedChats();
  c.transaction([&] {
    c.upsert(cached, AppCachedChatsCompanion{.chatId = chatId, .openedAtMs = nowMs});

    if (!rows.isEmpty()) {
      qint64 oldest = rows.first().sentAtMs.value().value_or(0);
      qint64 newest = oldest;
      QList<qint64> pageIds;
      for (const AppChatMessagesCompanion& row : rows) {
        oldest = std::min(oldest, row.sentAtMs.value().value_or(0));
        newest = std::max(newest, row.sentAtMs.value().value_or(0));
        const auto written = prepared(row, chatId);
        c.insert(messages, written, InsertMode::orReplace);
        pageIds.append(written.messageId.value().value_or(0));
      }
      SqlExpr stale = ofChat(chatId) && SqlExpr(u"\"sent_at_ms\" >= ?"_s, {SqlValue(oldest)}) &&
                      foundation::notInList(u"\"message_id\""_s, pageIds);
      if (requestedAtMs) {
        stale = stale && SqlExpr(u"NOT (\"sent_at_ms\" > ? AND \"synced_at_ms\" >= ?)"_s,
                                 {SqlValue(newest), SqlValue(*requestedAtMs)});
      }
      c.deleteWhere(messages, stale);
    }

    keepWithinCapsSync(c, {chatId});
  });
}

void ChatMessagesDao::appendMessagesSync(SqlConnection& c, const QList<AppChatMessagesCompanion>& rows,
                                         qint64 nowMs) const {
  if (rows.isEmpty()) return;
  const auto& messages = database_->appChatMessages();
  const auto& cached = database_->appCachedChats();
  c.transaction([&] {
    QList<qint64> chats;
    for (const AppChatMessagesCompanion& row : rows) {
      const qint64 chatId = row.chatId.value().value_or(0);
      if (!chats.contains(chatId)) {
        chats.append(chatId);
        c.upsert(cached, AppCachedChatsCompanion{.chatId = chatId, .openedAtMs = nowMs});
      }
      c.insert(messages, prepared(row, chatId), InsertMode::orReplace);
    }
    keepWithinCapsSync(c, chats);
  });
}

void ChatMessagesDao::keepWithinCapsSync(SqlConnection& c, const QList<qint64>& kept) const {
  const auto& messages = database_->appChatMessages();
  const auto& cached = database_->appCachedChats();
  for (qint64 chatId : kept) {
    const auto newest = firstColumn(
        c.select(u"SELECT \"message_id\" FROM \"chat_messages\" WHERE \"chat_id\" = ? ORDER BY "_s +
                     kNewestFirst + u" LIMIT ?"_s,
                 {SqlValue(chatId), SqlValue(kMessagesPerChat)}));
    if (!newest.isEmpty())
      c.deleteWhere(messages, ofChat(chatId) && foundation::notInList(u"\"message_id\""_s, newest));
  }

  // The chats just written stay whatever the clock says: they are the most recent by definition.
  QStringList marks;
  QList<SqlValue> args;
  for (qint64 chatId : kept) {
    marks.append(u"?"_s);
    args.append(SqlValue(chatId));
  }
  args.append(SqlValue(kCachedChats));
  const auto recent =
      firstColumn(c.select(u"SELECT \"chat_id\" FROM \"cached_chats\" ORDER BY (\"chat_id\" IN ("_s +
                               marks.join(u", "_s) + u")) DESC, \"opened_at_ms\" DESC LIMIT ?"_s,
                           args));
  if (!recent.isEmpty()) {
    c.deleteWhere(messages, foundation::notInList(u"\"chat_id\""_s, recent));
    c.deleteWhere(cached, foundation::notInList(u"\"chat_id\""_s, recent));
  }
}

QList<ChatMessageEntity> ChatMessagesDao::getChatSync(SqlConnection& c, qint64 chatId) const {
  return c.selectRows(database_->appChatMessages(), ofChat(chatId), kNewestFirst);
}

QList<QByteArray> ChatMessagesDao::getChatPayloadsSync(SqlConnection& c, qint64 chatId) const {
  // Read as the bytes stored: neither the other columns (the search text is as long as the message) nor a
  // copy in UTF-16 that the JSON reader would only turn back into UTF-8.
  const QList<foundation::SqlRow> rows =
      c.select(u"SELECT CAST(\"payload\" AS BLOB) FROM \"chat_messages\" WHERE \"chat_id\" = ? ORDER BY "_s +
                   kNewestFirst,
               {SqlValue(chatId)});
  QList<QByteArray> payloads;
  payloads.reserve(rows.size());
  for (const foundation::SqlRow& row : rows) payloads.append(row.at(0).toBlob());
  return payloads;
}

std::optional<ChatMessageEntity> ChatMessagesDao::getMessageSync(SqlConnection& c, qint64 chatId,
                                                                 qint64 messageId) const {
  const auto rows = c.selectRows(database_->appChatMessages(), ofMessage(chatId, messageId), {}, 1);
  if (rows.isEmpty()) return std::nullopt;
  return rows.first();
}

void ChatMessagesDao::patchMessageSync(SqlConnection& c, qint64 chatId, qint64 messageId,
                                       const QString& payload) const {
  const AppChatMessagesCompanion changes{
      .payload = payload, .searchText = foundation::ColumnValue<QString>::ofNullable(searchTextOf(payload))};
  c.update(database_->appChatMessages(), changes, ofMessage(chatId, messageId));
}

qint64 ChatMessagesDao::removeMessageSync(SqlConnection& c, qint64 chatId, qint64 messageId) const {
  return c.deleteWhere(database_->appChatMessages(), ofMessage(chatId, messageId));
}

qint64 ChatMessagesDao::markAttachmentsDeletedSync(SqlConnection& c,
                                                   const QSet<qint64>& mediaUploadIds) const {
  if (mediaUploadIds.isEmpty()) return 0;
  struct Change {
    qint64 chatId;
    qint64 messageId;
    QString payload;
  };
  QList<Change> changes;
  for (const ChatMessageEntity& row : c.selectRows(
           database_->appChatMessages(), foundation::likeContains(u"\"payload\""_s, u"\"attachments\""_s))) {
    if (auto payload = withAttachmentsDeleted(row.payload, mediaUploadIds)) {
      changes.append({row.chatId, row.messageId, std::move(*payload)});
    }
  }
  if (changes.isEmpty()) return 0;
  c.transaction([&] {
    for (const Change& change : changes) patchMessageSync(c, change.chatId, change.messageId, change.payload);
  });
  return changes.size();
}

QList<ChatMessageEntity> ChatMessagesDao::searchMessagesSync(SqlConnection& c, const QString& query) const {
  const QString trimmed = query.trimmed();
  if (trimmed.isEmpty()) return {};
  return c.selectRows(database_->appChatMessages(), searchContains(u"\"search_text\""_s, trimmed),
                      kNewestFirst, kSearchLimit);
}

void ChatMessagesDao::clearAllSync(SqlConnection& c) const {
  c.transaction([&] {
    c.deleteWhere(database_->appChatMessages());
    c.deleteWhere(database_->appCachedChats());
  });
}

QCoro::Task<bool> ChatMessagesDao::cacheChatPage(qint64 chatId, QList<AppChatMessagesCompanion> rows,
                                                 qint64 nowMs, WriteTicket ticket,
                                                 std::optional<qint64> requestedAtMs) {
  auto job = [dao = *this, chatId, rows, nowMs, requestedAtMs](SqlConnection& c) {
    dao.cacheChatPageSync(c, chatId, rows, nowMs, requestedAtMs);
  };
  co_return co_await database_->runFor(ticket, job);
}

QCoro::Task<bool> ChatMessagesDao::appendMessages(QList<AppChatMessagesCompanion> rows, qint64 nowMs,
                                                  WriteTicket ticket) {
  auto job = [dao = *this, rows, nowMs](SqlConnection& c) { dao.appendMessagesSync(c, rows, nowMs); };
  co_return co_await database_->runFor(ticket, job);
}

WriteTicket ChatMessagesDao::ticket() const { return database_->writeGate().ticket(); }

QCoro::Task<QList<ChatMessageEntity>> ChatMessagesDao::getChat(qint64 chatId) {
  auto job = [dao = *this, chatId](SqlConnection& c) { return dao.getChatSync(c, chatId); };
  co_return co_await database_->run(job);
}

QCoro::Task<QList<QByteArray>> ChatMessagesDao::getChatPayloads(qint64 chatId) {
  auto job = [dao = *this, chatId](SqlConnection& c) { return dao.getChatPayloadsSync(c, chatId); };
  co_return co_await database_->run(job);
}

QCoro::Task<std::optional<ChatMessageEntity>> ChatMessagesDao::getMessage(qint64 chatId, qint64 messageId) {
  auto job = [dao = *this, chatId, messageId](SqlConnection& c) {
    return dao.getMessageSync(c, chatId, messageId);
  };
  co_return co_await database_->run(job);
}

QCoro::Task<> ChatMessagesDao::patchMessage(qint64 chatId, qint64 messageId, QString payload) {
  auto job = [dao = *this, chatId, messageId, payload](SqlConnection& c) {
    dao.patchMessageSync(c, chatId, messageId, payload);
  };
  co_await database_->run(job);
}

QCoro::Task<qint64> ChatMessagesDao::removeMessage(qint64 chatId, qint64 messageId) {
  auto job = [dao = *this, chatId, messageId](SqlConnection& c) {
    return dao.removeMessageSync(c, chatId, messageId);
  };
  co_return co_await database_->run(job);
}

QCoro::Task<qint64> ChatMessagesDao::markAttachmentsDeleted(QSet<qint64> mediaUploadIds) {
  if (mediaUploadIds.isEmpty()) co_return 0;
  // Read and write in one closure: no other statement of this database runs in between.
  auto job = [dao = *this, mediaUploadIds](SqlConnection& c) {
    return dao.markAttachmentsDeletedSync(c, mediaUploadIds);
  };
  co_return co_await database_->run(job);
}

QCoro::Task<QList<ChatMessageEntity>> ChatMessagesDao::searchMessages(QString query) {
  if (query.trimmed().isEmpty()) co_return QList<ChatMessageEntity>();
  auto job = [dao = *this, query](SqlConnection& c) { return dao.searchMessagesSync(c, query); };
  co_return co_await database_->run(job);
}

QCoro::Task<> ChatMessagesDao::clearAll() {
  auto job = [dao = *this](SqlConnection& c) { dao.clearAllSync(c); };
  co_await database_->run(job);
}

}  // namespace halvoren
