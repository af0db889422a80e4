#include "app/core/storage/db/daos/chat/chat_content_cache_dao.h"
#include "app/core/storage/db/app_database.h"

namespace halvoren {

using namespace Qt::StringLiterals;
using foundation::InsertMode;
using foundation::SqlConnection;
using foundation::SqlExpr;
using foundation::SqlValue;

namespace {

SqlExpr ofScope(qint64 chatId, const QString& scope) {
  return SqlExpr(u"\"chat_id\" = ? AND \"scope\" = ?"_s, {SqlValue(chatId), SqlValue(scope)});
}

// An item already held keeps its order key (its place in the tab); everything else it carries is replaced.
void writeMediaItem(SqlConnection& c, qint64 chatId, const QString& scope, const ChatMediaCacheItem& item,
                    qint64 orderKey) {
  c.execute(
      u"INSERT INTO \"chat_media_cache\" (\"chat_id\", \"media_upload_id\", \"scope\", \"message_id\", "
      u"\"sent_at_ms\", \"order_key\", \"payload\") VALUES (?, ?, ?, ?, ?, ?, ?) "
      u"ON CONFLICT (\"chat_id\", \"media_upload_id\") DO UPDATE SET \"scope\" = excluded.\"scope\", "
      u"\"message_id\" = excluded.\"message_id\", \"sent_at_ms\" = excluded.\"sent_at_ms\", "
      u"\"payload\" = excluded.\"payload\""_s,
      {SqlValue(chatId), SqlValue(item.mediaUploadId), SqlValue(scope), SqlValue(item.messageId),
       SqlValue(item.sentAtMs), SqlValue(orderKey), SqlValue(item.payload)});
}

// The key after the largest (appending) or before the smallest (prepending) of the chat and scope; 0 when
// empty.
qint64 nextOrderKey(SqlConnection& c, qint64 chatId, const QString& scope, bool append) {
  const auto rows = c.select((append ? u"SELECT MAX(\"order_key\")"_s : u"SELECT MIN(\"order_key\")"_s) +
                                 u" FROM \"chat_media_cache\" WHERE \"chat_id\" = ? AND \"scope\" = ?"_s,
                             {SqlValue(chatId), SqlValue(scope)});
  const SqlValue& edge = rows.first().at(0);
  if (edge.isNull()) return 0;
  return append ? edge.toInt64() + 1 : edge.toInt64() - 1;
}

void capMedia(SqlConnection& c, qint64 chatId, const QString& scope) {
  c.execute(
      u"DELETE FROM \"chat_media_cache\" WHERE \"chat_id\" = ? AND \"scope\" = ? AND \"media_upload_id\" "
      u"NOT IN (SELECT \"media_upload_id\" FROM \"chat_media_cache\" WHERE \"chat_id\" = ? AND \"scope\" = ? "
      u"ORDER BY \"order_key\" ASC LIMIT ?)"_s,
      {SqlValue(chatId), SqlValue(scope), SqlValue(chatId), SqlValue(scope),
       SqlValue(ChatContentCacheDao::kMediaPerScope)});
}

void capLinks(SqlConnection& c, qint64 chatId) {
  c.execute(
      u"DELETE FROM \"chat_link_cache\" WHERE \"chat_id\" = ? AND \"message_id\" NOT IN (SELECT "
      u"\"message_id\" FROM \"chat_link_cache\" WHERE \"chat_id\" = ? ORDER BY \"sent_at_ms\" DESC, "
      u"\"message_id\" DESC LIMIT ?)"_s,
      {SqlValue(chatId), SqlValue(chatId), SqlValue(ChatContentCacheDao::kLinksPerChat)});
}

}  // namespace

ChatContentCacheDao::ChatContentCacheDao(std::shared_ptr<AppDatabase> database)
    : database_(std::move(database)) {}

void ChatContentCacheDao::cacheMediaPageSync(SqlConnection& c, qint64 chatId, const QString& scope,
                                             const QList<ChatMediaCacheItem>& items) const {
  if (items.isEmpty()) return;
  c.transaction([&] {
    qint64 key = nextOrderKey(c, chatId, scope, true);
    for (const ChatMediaCacheItem& item : items) writeMediaItem(c, chatId, scope, item, key++);
    capMedia(c, chatId, scope);
  });
}

void ChatContentCacheDao::prependMediaItemSync(SqlConnection& c, qint64 chatId, const QString& scope,
                                               const ChatMediaCacheItem& item) const {
  c.transaction([&] {
    writeMediaItem(c, chatId, scope, item, nextOrderKey(c, chatId, scope, false));
    capMedia(c, chatId, scope);
  });
}

QList<ChatMediaCacheEntity> ChatContentCacheDao::getMediaPageSync(SqlConnection& c, qint64 chatId,
                                                                  const QString& scope) const {
  return c.selectRows(database_->appChatMediaCache(), ofScope(chatId, scope), u"\"order_key\" ASC"_s,
                      kMediaPerScope);
}

void ChatContentCacheDao::cacheLinkPageSync(SqlConnection& c, qint64 chatId,
                                            const QList<ChatLinkCacheItem>& items) const {
  if (items.isEmpty()) return;
  c.transaction([&] {
    for (const ChatLinkCacheItem& item : items) {
      c.insert(database_->appChatLinkCache(),
               AppChatLinkCacheCompanion::insert(chatId, item.messageId, item.sentAtMs, item.payload),
               InsertMode::orReplace);
    }
    capLinks(c, chatId);
  });
}

void ChatContentCacheDao::prependLinkItemSync(SqlConnection& c, qint64 chatId,
                                              const ChatLinkCacheItem& item) const {
  cacheLinkPageSync(c, chatId, {item});
}

QList<ChatLinkCacheEntity> ChatContentCacheDao::getLinkPageSync(SqlConnection& c, qint64 chatId) const {
  return c.selectRows(database_->appChatLinkCache(), SqlExpr(u"\"chat_id\" = ?"_s, {SqlValue(chatId)}),
                      u"\"sent_at_ms\" DESC, \"message_id\" DESC"_s, kLinksPerChat);
}

void ChatContentCacheDao::clearAllSync(SqlConnection& c) const {
  c.transaction([&] {
    c.deleteWhere(database_->appChatMediaCache());
    c.deleteWhere(database_->appChatLinkCache());
  });
}

QCoro::Task<bool> ChatContentCacheDao::cacheMediaPage(qint64 chatId, QString scope,
                                                      QList<ChatMediaCacheItem> items, WriteTicket ticket) {
  if (items.isEmpty()) co_return ticket.holds();
  auto job = [dao = *this, chatId, scope, items](SqlConnection& c) {
    dao.cacheMediaPageSync(c, chatId, scope, items);
  };
  co_return co_await database_->runFor(ticket, job);
}

QCoro::Task<bool> ChatContentCacheDao::prependMediaItem(qint64 chatId, QString scope, ChatMediaCacheItem item,
                                                        WriteTicket ticket) {
  auto job = [dao = *this, chatId, scope, item](SqlConnection& c) {
    dao.prependMediaItemSync(c, chatId, scope, item);
  };
  co_return co_await database_->runFor(ticket, job);
}

QCoro::Task<QList<ChatMediaCacheEntity>> ChatContentCacheDao::getMediaPage(qint64 chatId, QString scope) {
  auto job = [dao = *this, chatId, scope](SqlConnection& c) {
    return dao.getMediaPageSync(c, chatId, scope);
  };
  co_return co_await database_->run(job);
}

QCoro::Task<bool> ChatContentCacheDao::cacheLinkPage(qint64 chatId, QList<ChatLinkCacheItem> items,
                                                     WriteTicket ticket) {
  if (items.isEmpty()) co_return ticket.holds();
  auto job = [dao = *this, chatId, items](SqlConnection& c) { dao.cacheLinkPageSync(c, chatId, items); };
  co_return co_await database_->runFor(ticket, job);
}

QCoro::Task<bool> ChatContentCacheDao::prependLinkItem(qint64 chatId, ChatLinkCacheItem item,
                                                       WriteTicket ticket) {
  auto job = [dao = *this, chatId, item](SqlConnection& c) { dao.prependLinkItemSync(c, chatId, item); };
  co_return co_await database_->runFor(ticket, job);
}

QCoro::Task<QList<ChatLinkCacheEntity>> ChatContentCacheDao::getLinkPage(qint64 chatId) {
  auto job = [dao = *this, chatId](SqlConnection& c) { return dao.getLinkPageSync(c, chatId); };
  co_return co_await database_->run(job);
}

WriteTicket ChatContentCacheDao::ticket() const { return database_->writeGate().ticket(); }

QCoro::Task<> ChatContentCacheDao::clearAll() {
  auto job = [dao = *this](SqlConnection& c) { dao.clearAllSync(c); };
  co_await database_->run(job);
}

}  // namespace halvoren
