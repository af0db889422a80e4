// ChatContentCacheDao: the media, files, voice and links tabs of a chat's information screen, cached so they
// open at once. Media items (`chat_media_cache`) keep at most 300 per chat and scope in the order they were
// cached — pages fetched while scrolling go behind, live items in front — through an explicit order key;
// links (`chat_link_cache`) keep the 200 latest per chat. Items are the server's JSON, never looked into.
//
//   co_await content->cacheMediaPage(chatId, u"media"_s, items);       // keys continue after the largest
//   co_await content->prependMediaItem(chatId, u"voice"_s, item);      // key: the smallest minus one
//   QList<ChatMediaCacheEntity> tab = co_await content->getMediaPage(chatId, u"files"_s);
//
// A scope is the stored name of a media tab: "media", "files" or "voice". One row per (chat, upload id): an
// item cached again keeps its order key, and takes the later scope. Every write is one transaction with its
// cap. Stateless; catches nothing. The *Sync members run on the database worker inside a caller's closure;
// the awaitable ones are UI-thread only. The object must outlive the calls it serves.
#pragma once

#include "app/core/storage/db/tables/app_chat_link_cache.h"
#include "app/core/storage/db/tables/app_chat_media_cache.h"
#include "app/core/storage/db/write_gate.h"

#include "foundation/sql/sql_connection.h"

#include "foundation/async/task.h"

#include <QtCore/QList>

#include <memory>

namespace halvoren {

class AppDatabase;

struct ChatMediaCacheItem {
  qint64 mediaUploadId = 0;
  qint64 messageId = 0;
  QString payload;
  qint64 sentAtMs = 0;
  bool operator==(const ChatMediaCacheItem&) const = default;
};

struct ChatLinkCacheItem {
  qint64 messageId = 0;
  QString payload;
  qint64 sentAtMs = 0;
  bool operator==(const ChatLinkCacheItem&) const = default;
};

class ChatContentCacheDao {
 public:
  static constexpr int kMediaPerScope = 300;
  static constexpr int kLinksPerChat = 200;

  explicit ChatContentCacheDao(std::shared_ptr<AppDatabase> database);

  // Appends the page behind the items held (an empty page writes nothing), then caps the chat and scope.
  void cacheMediaPageSync(foundation::SqlConnection& c, qint64 chatId, const QString& scope,
                          const QList<ChatMediaCacheItem>& items) const;
  void prependMediaItemSync(foundation::SqlConnection& c, qint64 chatId, const QString& scope,
                            const ChatMediaCacheItem& item) const;
  // By order key, at most 300.
  QList<ChatMediaCacheEntity> getMediaPageSync(foundation::SqlConnection& c, qint64 chatId,
                                               const QString& scope) const;
  void cacheLinkPageSync(foundation::SqlConnection& c, qint64 chatId,
                         const QList<ChatLinkCacheItem>& items) const;
  void prependLinkItemSync(foundation::SqlConnection& c, qint64 chatId, const ChatLinkCacheItem& item) const;
  // Latest first (`sent_at_ms`, then `message_id`, descending), at most 200.
  QList<ChatLinkCacheEntity> getLinkPageSync(foundation::SqlConnection& c, qint64 chatId) const;
  // Both tables, in one transaction: the cached tabs of every chat, for a sign-out that must leave nothing of
  // the previous user behind.
  void clearAllSync(foundation::SqlConnection& c) const;

  // The writes cache what the server answered: each takes the ticket its work began with and writes nothing
  // (false) once that session has ended (AppDatabase::runFor).
  QCoro::Task<bool> cacheMediaPage(qint64 chatId, QString scope, QList<ChatMediaCacheItem> items,
                                   WriteTicket ticket);
  QCoro::Task<bool> prependMediaItem(qint64 chatId, QString scope, ChatMediaCacheItem item,
                                     WriteTicket ticket);
  QCoro::Task<QList<ChatMediaCacheEntity>> getMediaPage(qint64 chatId, QString scope);
  QCoro::Task<bool> cacheLinkPage(qint64 chatId, QList<ChatLinkCacheItem> items, WriteTicket ticket);
  QCoro::Task<bool> prependLinkItem(qint64 chatId, ChatLinkCacheItem item, WriteTicket ticket);
  QCoro::Task<QList<ChatLinkCacheEntity>> getLinkPage(qint64 chatId);
  QCoro::Task<> clearAll();

  // The ticket of work beginning now.
  WriteTicket ticket() const;

 private:
  std::shared_ptr<AppDatabase> database_;
};

}  // namespace halvoren
