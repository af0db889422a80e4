#include "app/features/chat/application/conversation/chat_media_controller.h"

#include "app/features/chat/application/conversation/chat_content_rows.h"

namespace halvoren {

ChatMediaController::ChatMediaController(foundation::Ref& ref, const ChatMediaTabKey& key)
    : ChatContentTab(ref, key.chatId), scope_(key.scope) {}

QCoro::Task<ChatMediaPage> ChatMediaController::fetchPage(std::optional<QString> cursor) {
  return repo()->listMedia(chatId(), scope_, std::move(cursor));
}

QCoro::Task<QList<ChatMediaItem>> ChatMediaController::cachedItems() {
  return repo()->getCachedMedia(chatId(), scope_);
}

QList<ChatMediaItem> ChatMediaController::itemsOf(const ChatMessage& message) const {
  QList<ChatMediaItem> rows = chatMediaRowsOf(message, *message.id);
  rows.removeIf([this](const ChatMediaItem& row) { return !chatMediaScopeAccepts(scope_, row.messageType); });
  return rows;
}

QCoro::Task<> ChatMediaController::cacheInFront(ChatMediaItem item) {
  return repo()->prependMediaItem(chatId(), std::move(item), scope_);
}

ChatLinkController::ChatLinkController(foundation::Ref& ref, const qint64& chatId)
    : ChatContentTab(ref, chatId) {}

QCoro::Task<ChatLinkPage> ChatLinkController::fetchPage(std::optional<QString> cursor) {
  return repo()->listLinks(chatId(), std::move(cursor));
}

QCoro::Task<QList<ChatLinkItem>> ChatLinkController::cachedItems() {
  return repo()->getCachedLinks(chatId());
}

QList<ChatLinkItem> ChatLinkController::itemsOf(const ChatMessage& message) const {
  const std::optional<ChatLinkItem> link = chatLinkItemOf(message);
  return link ? QList<ChatLinkItem>{*link} : QList<ChatLinkItem>();
}

QCoro::Task<> ChatLinkController::cacheInFront(ChatLinkItem item) {
  return repo()->prependLinkItem(chatId(), std::move(item));
}

const foundation::AsyncNotifierFamily<ChatMediaController, ChatMediaTabKey> chatMediaControllerProvider =
    foundation::AsyncNotifierFamily<ChatMediaController, ChatMediaTabKey>::autoDispose(
        QStringLiteral("chatMediaControllerProvider"));

const foundation::AsyncNotifierFamily<ChatLinkController, qint64> chatLinkControllerProvider =
    foundation::AsyncNotifierFamily<ChatLinkController, qint64>::autoDispose(
        QStringLiteral("chatLinkControllerProvider"));

}  // namespace halvoren
