// ChatContentCache: the local copy of a chat's media, files, voice and links tabs, so that a tab opens at
// once and still opens when the server cannot be reached. Items are stored as their JSON form, pages in the
// order they were fetched (new items behind the ones already kept, which keep their place), live items in
// front; at most 300 media items per chat and tab and 200 links per chat.
//
//   co_await cache.cacheMediaPage(chatId, ChatMediaScope::files, page.items, ticketBeforeTheRequest);
//   QList<ChatMediaItem> shown = co_await cache.cachedMedia(chatId, ChatMediaScope::files);
//   co_await cache.prependLinkItem(chatId, liveLink, cache.ticket());
//
// Never fails its caller: a failed write is dropped, and a row that cannot be read is left out. UI thread
// only; the database work runs on its worker. The object may go away while a call runs.
#pragma once

#include "app/core/storage/db/daos/chat/chat_content_cache_dao.h"
#include "app/features/chat/data/chat_link_item.h"
#include "app/features/chat/data/chat_media_item.h"

#include "foundation/async/task.h"

#include <QtCore/QList>

#include <memory>

namespace halvoren {

class ChatContentCache {
 public:
  explicit ChatContentCache(std::shared_ptr<ChatContentCacheDao> dao);

  // An empty page writes nothing.
  // Each write goes with the ticket its work took (before the request, or when the item came): nothing is
  // written once that session has ended.
  QCoro::Task<> cacheMediaPage(qint64 chatId, ChatMediaScope scope, QList<ChatMediaItem> items,
                               WriteTicket ticket);
  QCoro::Task<> cacheLinkPage(qint64 chatId, QList<ChatLinkItem> items, WriteTicket ticket);
  QCoro::Task<> prependMediaItem(qint64 chatId, ChatMediaItem item, ChatMediaScope scope, WriteTicket ticket);
  QCoro::Task<> prependLinkItem(qint64 chatId, ChatLinkItem item, WriteTicket ticket);
  WriteTicket ticket() const;
  // In display order.
  QCoro::Task<QList<ChatMediaItem>> cachedMedia(qint64 chatId, ChatMediaScope scope);
  // Latest first.
  QCoro::Task<QList<ChatLinkItem>> cachedLinks(qint64 chatId);

 private:
  std::shared_ptr<ChatContentCacheDao> dao_;
};

}  // namespace halvoren
