// ChatMessageCache: the first history page of the 50 most recently loaded chats, kept as the server's own
// message JSON in `chat_messages`, so that a chat opens at once from what it last showed.
//
//   auto cache = std::make_shared<ChatMessageCache>(messagesDao, clock, evictor);
//   const WriteTicket ticket = cache->ticket();               // before the page is asked for
//   co_await cache->writeFirstPage(chatId, page.data, ticket);   // replaces, prunes, caps; never throws
//   QList<ChatMessage> shown = co_await cache->read(chatId, meId);   // newest first
//
// Writes go through ChatMessagesDao, whose one transaction per page keeps 50 messages per chat and 50 chats.
// The messages the chat's realtime channel brings join the cache too, in batches, so that a burst of them
// costs a transaction per batch rather than per message and a kill loses at most the batch being gathered:
// a batch is written at the latest kLiveBatchDelay after its first message, or at once when it holds
// kLiveBatchRows. Every other call writes the batch first, so it reads and changes what was queued before
// it; so does the cache's destruction. A batch is written under the ticket taken at its first message, so
// messages that came in one session are never written into the next.
//
//   cache->queueLive(chatId, publication.json());             // a "message.created" of the chat's channel
// Every operation but search() swallows its failures: the cache is a best effort and never fails its caller;
// a search lets the database's failure through, for the search to tell "nothing found" from "not searched".
//
// read() is all or nothing: a row that does not decode empties the whole result. A timeline with one message
// silently missing in its middle would look complete; an empty one is replaced by the server's page a moment
// later. The rows themselves stay, so nothing is lost.
//
// UI thread only. Hold it in a shared_ptr: a call keeps the object alive until it ends.
#pragma once

#include "app/core/storage/db/tables/app_chat_messages.h"
#include "app/core/storage/db/write_gate.h"
#include "app/core/storage/media_cache/media_cache_eviction.h"
#include "app/features/chat/data/chat_cache_hooks.h"
#include "app/features/chat/domain/chat_message.h"
#include "foundation/async/duration.h"
#include "foundation/async/timer.h"
#include "foundation/json/json.h"
#include "foundation/time/date_time.h"

#include "foundation/async/task.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

class ChatMessagesDao;

namespace api {
struct MessageResponse;
}

// The evictor of the live media caches: reads the media cache manager when called; when reading it fails
// nothing is evicted. Failures of the eviction itself are swallowed.
ChatMediaEvictor mediaCacheEvictor(CacheManagerReader mediaCache, CacheManagerReader storageThumbCache,
                                   std::shared_ptr<DecodedImageCache> imageCache);

class ChatMessageCache : public std::enable_shared_from_this<ChatMessageCache> {
 public:
  static constexpr foundation::Duration kLiveBatchDelay{250};
  static constexpr int kLiveBatchRows = 32;

  ChatMessageCache(std::shared_ptr<ChatMessagesDao> dao, std::shared_ptr<foundation::Clock> clock,
                   ChatMediaEvictor evictMedia);
  ~ChatMessageCache();

  // A message of the chat that its realtime channel brought, as the server's JSON, into the batch being
  // gathered; JSON that does not read as a message is skipped.
  void queueLive(qint64 chatId, const foundation::Json& message);
  // Sends the batch being gathered to the database now, ahead of any statement issued after this call.
  void writeQueuedLive();

  // The chat's cached messages become this page (see ChatMessagesDao::cacheChatPage); an empty page only
  // refreshes the chat's recency and the caps.
  // With `requestedAtMs` (when the page was asked for), the live messages newer than the page that came
  // since then stay.
  // `ticket` was taken before the page was asked for: a page answered after a sign-out or a switch writes
  // nothing.
  QCoro::Task<> writeFirstPage(qint64 chatId, QList<api::MessageResponse> page, WriteTicket ticket,
                               std::optional<qint64> requestedAtMs = std::nullopt);
  // The ticket of work beginning now.
  WriteTicket ticket() const;
  // Newest first; empty when nothing is cached or anything fails.
  QCoro::Task<QList<ChatMessage>> read(qint64 chatId, std::optional<qint64> currentUserId);
  // After an edit: new content and edit time, the removed attachments dropped, the type when one is given.
  // Nothing happens for a message that is not cached or whose payload is not a JSON object.
  QCoro::Task<> patch(qint64 chatId, qint64 messageId, QString content, foundation::DateTime editedAt,
                      QSet<qint64> removedMediaUploadIds, std::optional<QString> newType);
  QCoro::Task<> remove(qint64 chatId, qint64 messageId);
  // Media the server deleted: their cached bytes first, then "deleted": true on their attachments in every
  // cached message.
  QCoro::Task<> purgeDeletedMedia(QSet<qint64> mediaUploadIds);
  // The cached bytes of every attachment the messages report deleted.
  QCoro::Task<> evictDeletedAttachments(QList<api::MessageResponse> messages);
  // The cached messages whose search text holds `query` (see ChatMessagesDao::searchMessages), newest first.
  QCoro::Task<QList<ChatMessageEntity>> search(QString query);

 private:
  static QCoro::Task<> writeLive(std::shared_ptr<ChatMessagesDao> dao, QList<AppChatMessagesCompanion> rows,
                                 qint64 nowMs, WriteTicket ticket);

  std::shared_ptr<ChatMessagesDao> dao_;
  std::shared_ptr<foundation::Clock> clock_;
  ChatMediaEvictor evictMedia_;
  QList<AppChatMessagesCompanion> live_;   // the batch being gathered, in arrival order
  std::optional<WriteTicket> liveTicket_;  // taken at the batch's first message
  foundation::Timer liveTimer_;            // due kLiveBatchDelay after the batch's first message
};

}  // namespace halvoren
