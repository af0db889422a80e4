// ChatContentRepository: the pages of a chat's media, files, voice and links tabs from the server, each page
// also kept in the local content cache, which the tabs fall back to when the server cannot be reached.
//
//   ChatMediaPage page = co_await repo->listMedia(chatId, ChatMediaScope::media, std::nullopt);
//   ChatMediaPage next = co_await repo->listMedia(chatId, ChatMediaScope::media, page.nextCursor);
//   QList<ChatMediaItem> offline = co_await repo->getCachedMedia(chatId, ChatMediaScope::media);
//
// A failed request throws ChatException by this listing's own narrow mapping: 401 unauthorized, 404
// chatNotFound, 429 rateLimited, anything else (403 included) unknown; the message is the reply's error
// message, or the HTTP layer's when no reply arrived. Caching a fetched page runs after the page is handed
// back and never fails the caller. UI thread only; the object may go away while a call runs.
#pragma once

#include "app/features/chat/data/chat_content_cache.h"

#include "foundation/async/task.h"

#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren::api {
class ChatContentApi;
}

namespace halvoren {

class ChatContentRepository {
 public:
  ChatContentRepository(std::shared_ptr<api::ChatContentApi> api, std::shared_ptr<ChatContentCache> cache);

  QCoro::Task<ChatMediaPage> listMedia(qint64 chatId, ChatMediaScope scope, std::optional<QString> cursor);
  QCoro::Task<ChatLinkPage> listLinks(qint64 chatId, std::optional<QString> cursor);
  QCoro::Task<QList<ChatMediaItem>> getCachedMedia(qint64 chatId, ChatMediaScope scope);
  QCoro::Task<QList<ChatLinkItem>> getCachedLinks(qint64 chatId);
  QCoro::Task<> prependMediaItem(qint64 chatId, ChatMediaItem item, ChatMediaScope scope);
  QCoro::Task<> prependLinkItem(qint64 chatId, ChatLinkItem item);

 private:
  std::shared_ptr<api::ChatContentApi> api_;
  std::shared_ptr<ChatContentCache> cache_;
};

}  // namespace halvoren
