// ChatContentTab<Item, Page>: what the media, files, voice and links tabs of a chat share. The first page
// comes from the server (the cached first page, with paging off, when the server cannot be reached); loadMore
// appends the next page, one at a time; the chat's realtime channel puts the items of new messages in front
// (and in the local cache) and takes out those of deleted messages or media. Items are told apart by
// tabItemId: media by upload id, links by message id.
//
//   class ChatLinkController : public ChatContentTab<ChatLinkItem, ChatLinkPage> { … };
//   co_await controller->loadMore();     // nothing while a page loads, without more pages or before the
//   first
//
// A derived tab gives its fetches (plain calls into the repository, never coroutines of its own), the items
// a new message adds and the cache write of one new item. Auto-dispose notifiers; after disposal neither a
// page nor an event reaches the state. UI thread only.
#pragma once

#include "app/core/auth/current_user.h"
#include "app/features/chat/application/conversation/chat_realtime_events.h"
#include "app/features/chat/data/chat_content_providers.h"
#include "app/features/chat/data/chat_content_repository.h"
#include "app/features/chat/data/chat_exception.h"
#include "app/features/chat/domain/chat_message.h"
#include "app/features/chat/domain/chat_realtime_event.h"

#include "foundation/async/debug_print.h"
#include "foundation/async/spawn.h"
#include "foundation/di/async_notifier.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/subscription.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <exception>
#include <memory>
#include <optional>

namespace halvoren {

namespace foundation {
class Clock;
}  // namespace foundation

inline qint64 tabItemId(const ChatMediaItem& item) { return item.mediaUploadId; }
inline qint64 tabItemId(const ChatLinkItem& item) { return item.messageId; }

template <typename Item, typename Page>
class ChatContentTab : public foundation::AsyncNotifier<QList<Item>> {
 public:
  QCoro::Task<QList<Item>> build() override {
    auto alive = this->lifetimeToken();
    auto* container = container_;
    const std::optional<qint64> me = co_await container->future(currentUserIdProvider);
    if (!alive) co_return QList<Item>();
    meId_ = me;
    followChannel();
    bool unreachable = false;
    Page page;
    try {
      page = co_await fetchPage(std::nullopt);
    } catch (const ChatException&) {
      unreachable = true;
    }
    if (!alive) co_return QList<Item>();
    if (!unreachable) {
      nextCursor_ = page.nextCursor;
      hasMore_ = page.hasMore;
      QList<Item> items = page.items;
      co_return items;
    }
    // Offline the tab shows what it showed last time, without paging; realtime still updates it.
    nextCursor_.reset();
    hasMore_ = false;
    QList<Item> cached = co_await cachedItems();
    co_return cached;
  }

  // Appends the next page's items that are not shown yet. A refusal or a lost connection leaves the tab as it
  // was, so the next scroll asks for the same page; other failures reach the caller.
  QCoro::Task<> loadMore() {
    if (loadingMore_ || !this->mounted() || !hasMore_ || !nextCursor_ || !this->state().valueOrNull()) {
      co_return;
    }
    auto alive = this->lifetimeToken();
    loadingMore_ = true;
    std::exception_ptr failure;
    std::optional<Page> page;
    try {
      page = co_await fetchPage(nextCursor_);
    } catch (...) {
      failure = std::current_exception();
    }
    if (!alive) co_return;
    loadingMore_ = false;
    if (failure) {
      try {
        std::rethrow_exception(failure);
      } catch (const ChatException&) {
        co_return;
      }
    }
    nextCursor_ = page->nextCursor;
    hasMore_ = page->hasMore;
    const QList<Item>* shown = this->state().valueOrNull();
    if (!shown) co_return;
    QList<Item> next = *shown;
    QSet<qint64> ids;
    for (const Item& item : next) ids.insert(tabItemId(item));
    for (const Item& item : page->items) {
      if (!ids.contains(tabItemId(item))) {
        ids.insert(tabItemId(item));
        next.append(item);
      }
    }
    this->setData(std::move(next));
  }

  bool hasMore() const { return hasMore_; }
  // A next page is being fetched.
  bool isLoadingMore() const { return loadingMore_; }
  qint64 chatId() const { return chatId_; }

 protected:
  ChatContentTab(foundation::Ref& ref, qint64 chatId)
      : container_(&ref.container()),
        chatId_(chatId),
        repo_(ref.watch(chatContentRepositoryProvider)),
        clock_(ref.read(foundation::clockProvider)) {}

  virtual QCoro::Task<Page> fetchPage(std::optional<QString> cursor) = 0;
  virtual QCoro::Task<QList<Item>> cachedItems() = 0;
  // What a new message adds to this tab, newest first.
  virtual QList<Item> itemsOf(const ChatMessage& message) const = 0;
  virtual QCoro::Task<> cacheInFront(Item item) = 0;
  // Media tabs drop the media the server deleted; the links tab waits for the message's own deletion.
  virtual bool followsMediaDeletes() const = 0;

  void onDispose() override { channelSub_.cancel(); }

  const std::shared_ptr<ChatContentRepository>& repo() const { return repo_; }

 private:
  static inline const QString kArea = QStringLiteral("[ChatContent]");

  void followChannel() {
    try {
      channelSub_ =
          container_->read(chatRealtimeEventsProvider(chatId_)).listen([this](const ChatRealtimeEvent& e) {
            onRealtimeEvent(e);
          });
    } catch (const std::exception& e) {
      foundation::debugPrint(kArea + QStringLiteral(" chat channel unavailable: ") +
                             QString::fromUtf8(e.what()));
    }
  }

  void onRealtimeEvent(const ChatRealtimeEvent& event) {
    if (!this->mounted()) return;
    if (const auto* incoming = std::get_if<IncomingMessageEvent>(&event)) {
      if (incoming->message.id) putInFront(itemsOf(incoming->message));
    } else if (const auto* deleted = std::get_if<MessageDeletedEvent>(&event)) {
      const qint64 messageId = deleted->messageId;
      removeWhere([messageId](const Item& item) { return item.messageId == messageId; });
    } else if (const auto* media = std::get_if<MessageMediaDeletedEvent>(&event)) {
      if (!followsMediaDeletes()) return;
      const QList<qint64> gone = media->mediaUploadIds();
      const QSet<qint64> ids(gone.cbegin(), gone.cend());
      if (!ids.isEmpty()) removeWhere([&ids](const Item& item) { return ids.contains(tabItemId(item)); });
    }
  }

  void putInFront(const QList<Item>& items) {
    const QList<Item>* shown = this->state().valueOrNull();
    if (items.isEmpty() || !shown) return;
    QSet<qint64> ids;
    for (const Item& item : *shown) ids.insert(tabItemId(item));
    QList<Item> fresh;
    for (const Item& item : items) {
      if (ids.contains(tabItemId(item))) continue;  // the same message delivered twice
      ids.insert(tabItemId(item));
      fresh.append(item);
    }
    if (fresh.isEmpty()) return;
    QList<Item> next = fresh;
    next.append(*shown);
    this->setData(std::move(next));
    // Stored last one first, so that the cache's front reads in the tab's order.
    for (auto it = fresh.crbegin(); it != fresh.crend(); ++it) foundation::spawn(cacheInFront(*it), kArea);
  }

  template <typename Pred>
  void removeWhere(Pred pred) {
    const QList<Item>* shown = this->state().valueOrNull();
    if (!shown) return;
    QList<Item> next = *shown;
    if (next.removeIf(pred) == 0) return;
    this->setData(std::move(next));
  }

  foundation::ProviderContainer* container_;
  qint64 chatId_;
  std::shared_ptr<ChatContentRepository> repo_;
  std::shared_ptr<foundation::Clock> clock_;
  std::optional<qint64> meId_;
  foundation::Subscription channelSub_;
  std::optional<QString> nextCursor_;
  bool hasMore_ = false;
  bool loadingMore_ = false;
};

}  // namespace halvoren
