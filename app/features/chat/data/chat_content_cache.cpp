#include "app/features/chat/data/chat_content_cache.h"

namespace halvoren {

namespace {

QString payloadOf(const foundation::Json& json) { return QString::fromUtf8(foundation::dumpJson(json)); }

ChatMediaCacheItem mediaRow(const ChatMediaItem& item) {
  return ChatMediaCacheItem{.mediaUploadId = item.mediaUploadId,
                            .messageId = item.messageId,
                            .payload = payloadOf(item.toJson()),
                            .sentAtMs = item.sentAt.millisecondsSinceEpoch()};
}

ChatLinkCacheItem linkRow(const ChatLinkItem& item) {
  return ChatLinkCacheItem{.messageId = item.messageId,
                           .payload = payloadOf(item.toJson()),
                           .sentAtMs = item.sentAt.millisecondsSinceEpoch()};
}

// The items whose payload reads back; the others are skipped.
template <typename Item, typename Row>
QList<Item> decodeAll(const QList<Row>& rows) {
  QList<Item> items;
  items.reserve(rows.size());
  for (const Row& row : rows) {
    try {
      items.append(Item::fromJson(foundation::parseJson(row.payload.toUtf8())));
    } catch (const std::exception&) {
      // A row written by another version or damaged on disk: the tab shows the rest.
    }
  }
  return items;
}

}  // namespace

ChatContentCache::ChatContentCache(std::shared_ptr<ChatContentCacheDao> dao) : dao_(std::move(dao)) {}

WriteTicket ChatContentCache::ticket() const { return dao_->ticket(); }

QCoro::Task<> ChatContentCache::cacheMediaPage(qint64 chatId, ChatMediaScope scope,
                                               QList<ChatMediaItem> items, WriteTicket ticket) {
  if (items.isEmpty()) co_return;
  auto dao = dao_;
  QList<ChatMediaCacheItem> rows;
  rows.reserve(items.size());
  for (const ChatMediaItem& item : items) rows.append(mediaRow(item));
  try {
    co_await dao->cacheMediaPage(chatId, toWire(scope), std::move(rows), ticket);
  } catch (const std::exception&) {
    // The cache only speeds up the next opening; the page itself was shown.
  }
}

QCoro::Task<> ChatContentCache::cacheLinkPage(qint64 chatId, QList<ChatLinkItem> items, WriteTicket ticket) {
  if (items.isEmpty()) co_return;
  auto dao = dao_;
  QList<ChatLinkCacheItem> rows;
  rows.reserve(items.size());
  for (const ChatLinkItem& item : items) rows.append(linkRow(item));
  try {
    co_await dao->cacheLinkPage(chatId, std::move(rows), ticket);
  } catch (const std::exception&) {
  }
}

QCoro::Task<> ChatContentCache::prependMediaItem(qint64 chatId, ChatMediaItem item, ChatMediaScope scope,
                                                 WriteTicket ticket) {
  auto dao = dao_;
  try {
    co_await dao->prependMediaItem(chatId, toWire(scope), mediaRow(item), ticket);
  } catch (const std::exception&) {
  }
}

QCoro::Task<> ChatContentCache::prependLinkItem(qint64 chatId, ChatLinkItem item, WriteTicket ticket) {
  auto dao = dao_;
  try {
    co_await dao->prependLinkItem(chatId, linkRow(item), ticket);
  } catch (const std::exception&) {
  }
}

QCoro::Task<QList<ChatMediaItem>> ChatContentCache::cachedMedia(qint64 chatId, ChatMediaScope scope) {
  auto dao = dao_;
  QList<ChatMediaCacheEntity> rows;
  try {
    rows = co_await dao->getMediaPage(chatId, toWire(scope));
  } catch (const std::exception&) {
    rows.clear();  // an unreadable cache opens the tab empty
  }
  co_return decodeAll<ChatMediaItem>(rows);
}

QCoro::Task<QList<ChatLinkItem>> ChatContentCache::cachedLinks(qint64 chatId) {
  auto dao = dao_;
  QList<ChatLinkCacheEntity> rows;
  try {
    rows = co_await dao->getLinkPage(chatId);
  } catch (const std::exception&) {
    rows.clear();
  }
  co_return decodeAll<ChatLinkItem>(rows);
}

}  // namespace halvoren
