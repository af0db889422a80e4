// ChatMediaController: the media, files or voice tab of one chat (ChatMediaTabKey), newest first, 60 items a
// page; ChatLinkController: its links tab, 30 a page. Both behave as ChatContentTab says.
//
//   scope_.watch(chatMediaControllerProvider(ChatMediaTabKey{chatId, ChatMediaScope::files}), render);
//   co_await container.read(chatLinkControllerProvider(chatId).notifier())->loadMore();
//
// Auto-dispose: a tab's controller lives while its tab is shown. UI thread only.
#pragma once

#include "app/features/chat/application/conversation/chat_content_tab.h"
#include "app/features/chat/data/chat_link_item.h"
#include "app/features/chat/data/chat_media_item.h"

#include "foundation/di/async_notifier_provider.h"
#include "foundation/di/family.h"
#include "foundation/di/family_key.h"

namespace halvoren {

struct ChatMediaTabKey {
  qint64 chatId = 0;
  ChatMediaScope scope = ChatMediaScope::media;
  bool operator==(const ChatMediaTabKey&) const = default;
};

inline size_t qHash(const ChatMediaTabKey& key, size_t seed = 0) {
  return foundation::hashValue(std::make_tuple(key.chatId, static_cast<int>(key.scope)), seed);
}

class ChatMediaController : public ChatContentTab<ChatMediaItem, ChatMediaPage> {
 public:
  ChatMediaController(foundation::Ref& ref, const ChatMediaTabKey& key);

  ChatMediaScope scope() const { return scope_; }

 protected:
  QCoro::Task<ChatMediaPage> fetchPage(std::optional<QString> cursor) override;
  QCoro::Task<QList<ChatMediaItem>> cachedItems() override;
  QList<ChatMediaItem> itemsOf(const ChatMessage& message) const override;
  QCoro::Task<> cacheInFront(ChatMediaItem item) override;
  bool followsMediaDeletes() const override { return true; }

 private:
  ChatMediaScope scope_;
};

class ChatLinkController : public ChatContentTab<ChatLinkItem, ChatLinkPage> {
 public:
  ChatLinkController(foundation::Ref& ref, const qint64& chatId);

 protected:
  QCoro::Task<ChatLinkPage> fetchPage(std::optional<QString> cursor) override;
  QCoro::Task<QList<ChatLinkItem>> cachedItems() override;
  QList<ChatLinkItem> itemsOf(const ChatMessage& message) const override;
  QCoro::Task<> cacheInFront(ChatLinkItem item) override;
  bool followsMediaDeletes() const override { return false; }
};

extern const foundation::AsyncNotifierFamily<ChatMediaController, ChatMediaTabKey>
    chatMediaControllerProvider;
extern const foundation::AsyncNotifierFamily<ChatLinkController, qint64> chatLinkControllerProvider;

}  // namespace halvoren
