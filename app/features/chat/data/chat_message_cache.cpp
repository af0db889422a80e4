#include "app/features/chat/data/chat_message_cache.h"
#include "app/core/storage/db/daos/chat/chat_messages_dao.h"

#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"
#include "foundation/json/json.h"
#include "foundation/json/json_limits.h"
#include "halvoren_api/model/messages_models.h"
#include "halvoren_api/src/deserialize/deserialize.h"

namespace halvoren {

using foundation::Json;
using namespace Qt::StringLiterals;

namespace {

QCoro::Task<> evictFromMediaCaches(CacheManagerReader mediaCache, CacheManagerReader storageThumbCache,
                                   std::shared_ptr<DecodedImageCache> imageCache, QList<qint64> ids) {
  std::shared_ptr<CacheManager> manager;
  try {
    manager = mediaCache ? mediaCache() : nullptr;
  } catch (...) {
    co_return;  // no media cache to evict from
  }
  if (!manager) co_return;
  try {
    co_await evictMediaCache(std::move(manager), std::move(ids), std::move(storageThumbCache),
                             std::move(imageCache));
  } catch (...) {
  }
}

QString payloadOf(const api::MessageResponse& message) {
  return QString::fromUtf8(foundation::dumpJson(message.toJson()));
}

}  // namespace

ChatMediaEvictor mediaCacheEvictor(CacheManagerReader mediaCache, CacheManagerReader storageThumbCache,
                                   std::shared_ptr<DecodedImageCache> imageCache) {
  return [mediaCache = std::move(mediaCache), storageThumbCache = std::move(storageThumbCache),
          imageCache = std::move(imageCache)](QList<qint64> ids) {
    return evictFromMediaCaches(mediaCache, storageThumbCache, imageCache, std::move(ids));
  };
}

ChatMessageCache::ChatMessageCache(std::shared_ptr<ChatMessagesDao> dao,
                                   std::shared_ptr<foundation::Clock> clock, ChatMediaEvictor evictMedia)
    : dao_(std::move(dao)), clock_(std::move(clock)), evictMedia_(std::move(evictMedia)) {}

ChatMessageCache::~ChatMessageCache() { writeQueuedLive(); }

void ChatMessageCache::queueLive(qint64 chatId, const Json& message) {
  api::MessageResponse read;
  try {
    read = api::MessageResponse::fromJson(message);
  } catch (...) {
    return;  // the cache is a best effort: the next first page brings it
  }
  // A batch holds one session's messages: one that came before a sign-out or a switch is written (or
  // dropped) before this one joins a new batch.
  if (!live_.isEmpty() && !liveTicket_->holds()) writeQueuedLive();
  if (live_.isEmpty()) liveTicket_ = dao_->ticket();
  live_.append(AppChatMessagesCompanion::insert(chatId, read.id, read.sentAt.millisecondsSinceEpoch(),
                                                payloadOf(read), {.syncedAtMs = clock_->nowMs()}));
  if (live_.size() >= kLiveBatchRows) {
    writeQueuedLive();
    return;
  }
  if (live_.size() == 1) {
    std::weak_ptr<ChatMessageCache> weak = weak_from_this();
    liveTimer_ = clock_->singleShot(kLiveBatchDelay, [weak] {
      if (auto self = weak.lock()) self->writeQueuedLive();
    });
  }
}

void ChatMessageCache::writeQueuedLive() {
  liveTimer_.cancel();
  if (live_.isEmpty()) return;
  QList<AppChatMessagesCompanion> rows = std::exchange(live_, {});
  // Started now, so that its statement reaches the database ahead of the caller's.
  foundation::spawn(writeLive(dao_, std::move(rows), clock_->nowMs(), *liveTicket_),
                    QStringLiteral("[ChatMessageCache]"));
}

QCoro::Task<> ChatMessageCache::writeLive(std::shared_ptr<ChatMessagesDao> dao,
                                          QList<AppChatMessagesCompanion> rows, qint64 nowMs,
                                          WriteTicket ticket) {
  try {
    co_await dao->appendMessages(std::move(rows), nowMs, ticket);
  } catch (...) {
    // Lost from the cache only; the server has them and the next first page brings them back.
  }
}

WriteTicket ChatMessageCache::ticket() const { return dao_->ticket(); }

QCoro::Task<> ChatMessageCache::writeFirstPage(qint64 chatId, QList<api::MessageResponse> page,
                                               WriteTicket ticket, std::optional<qint64> requestedAtMs) {
  auto self = shared_from_this();
  writeQueuedLive();
  try {
    const qint64 now = clock_->nowMs();
    QList<AppChatMessagesCompanion> rows;
    rows.reserve(page.size());
    for (const api::MessageResponse& message : page) {
      rows.append(AppChatMessagesCompanion::insert(chatId, message.id,
                                                   message.sentAt.millisecondsSinceEpoch(),
                                                   payloadOf(message), {.syncedAtMs = now}));
    }
    co_await dao_->cacheChatPage(chatId, std::move(rows), now, ticket, requestedAtMs);
  } catch (...) {
    // The cache stays as it was; the page on screen came from the server anyway.
  }
}

QCoro::Task<QList<ChatMessage>> ChatMessageCache::read(qint64 chatId, std::optional<qint64> currentUserId) {
  auto self = shared_from_this();
  writeQueuedLive();
  QList<ChatMessage> messages;
  try {
    const QList<QByteArray> payloads = co_await dao_->getChatPayloads(chatId);
    messages.reserve(payloads.size());
    // Each message read straight from its stored text (several times faster than through a parsed tree;
    // the same value or error).
    for (const QByteArray& payload : payloads) {
      messages.append(ChatMessage::fromResponse(
          api::deserializeText<api::MessageResponse>(payload, u"MessageResponse"_s), currentUserId));
    }
  } catch (...) {
    co_return QList<ChatMessage>();
  }
  co_return messages;
}

QCoro::Task<> ChatMessageCache::patch(qint64 chatId, qint64 messageId, QString content,
                                      foundation::DateTime editedAt, QSet<qint64> removedMediaUploadIds,
                                      std::optional<QString> newType) {
  auto self = shared_from_this();
  writeQueuedLive();
  try {
    const std::optional<ChatMessageEntity> row = co_await dao_->getMessage(chatId, messageId);
    if (!row) co_return;
    Json payload;
    try {
      payload = foundation::parseJson(row->payload.toUtf8());
    } catch (const foundation::JsonParseError&) {
      co_return;
    }
    if (!payload.is_object()) co_return;
    payload["content"] = foundation::toJson(content);
    payload["editedAt"] = foundation::toJson(editedAt.toIso8601String());
    if (newType) payload["type"] = foundation::toJson(*newType);
    const auto attachments = payload.find("attachments");
    if (!removedMediaUploadIds.isEmpty() && attachments != payload.end() && attachments->is_array()) {
      Json kept = Json::array();
      for (const Json& item : *attachments) {
        if (item.is_object()) {
          const auto id = item.find("mediaUploadId");
          const std::optional<qint64> value = id == item.end() ? std::nullopt : foundation::jsonInteger(*id);
          if (value && removedMediaUploadIds.contains(*value)) continue;
        }
        kept.push_back(item);
      }
      *attachments = std::move(kept);
    }
    co_await dao_->patchMessage(chatId, messageId, QString::fromUtf8(foundation::dumpJson(payload)));
  } catch (...) {
  }
}

QCoro::Task<> ChatMessageCache::remove(qint64 chatId, qint64 messageId) {
  auto self = shared_from_this();
  writeQueuedLive();
  try {
    co_await dao_->removeMessage(chatId, messageId);
  } catch (...) {
  }
}

QCoro::Task<QList<ChatMessageEntity>> ChatMessageCache::search(QString query) {
  auto self = shared_from_this();
  writeQueuedLive();
  co_return co_await dao_->searchMessages(std::move(query));
}

QCoro::Task<> ChatMessageCache::purgeDeletedMedia(QSet<qint64> mediaUploadIds) {
  auto self = shared_from_this();
  writeQueuedLive();
  if (mediaUploadIds.isEmpty()) co_return;
  try {
    if (evictMedia_) co_await evictMedia_(QList<qint64>(mediaUploadIds.begin(), mediaUploadIds.end()));
    co_await dao_->markAttachmentsDeleted(std::move(mediaUploadIds));
  } catch (...) {
  }
}

QCoro::Task<> ChatMessageCache::evictDeletedAttachments(QList<api::MessageResponse> messages) {
  auto self = shared_from_this();
  QList<qint64> ids;
  for (const api::MessageResponse& message : messages) {
    if (!message.attachments) continue;
    for (const api::MessageAttachmentResponse& attachment : *message.attachments) {
      if (attachment.deleted.value_or(false) && !ids.contains(attachment.mediaUploadId)) {
        ids.append(attachment.mediaUploadId);
      }
    }
  }
  if (ids.isEmpty() || !evictMedia_) co_return;
  try {
    co_await evictMedia_(std::move(ids));
  } catch (...) {
  }
}

}  // namespace halvoren
