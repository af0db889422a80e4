// ChatMediaViewerFeed: the media viewer's feed over the loaded messages of a chat thread, opened by a tap on
// a photo, album tile or video in the chat. Its items are collectChatMedia of the thread's chat state; more
// come from the chat controller's loadMore (older messages, at the front).
//
//   auto feed = std::make_shared<ChatMediaViewerFeed>(chatId, threadRootId);
//   router->push(chatMediaPath(chatId), MediaViewerArgs{.feed = feed, .messageId = id, .mediaIndex = 1});
//
// Delete removes the whole message (never one photo of an album) after the message delete confirmation; a
// chat error ends in a toast. UI thread only.
#pragma once

#include "app/features/chat/presentation/media_viewer/media_viewer_feed.h"

#include <optional>

namespace halvoren {

struct ChatConversation;

class ChatMediaViewerFeed final : public MediaViewerFeed {
 public:
  ChatMediaViewerFeed(qint64 chatId, std::optional<qint64> threadRootId)
      : chatId_(chatId), threadRootId_(threadRootId) {}

  qint64 chatId() const { return chatId_; }
  std::optional<qint64> threadRootId() const { return threadRootId_; }

  MediaViewerFeedSnapshot watch(foundation::Ref& ref) const override;
  QCoro::Task<bool> confirmAndDelete(QPointer<QWidget> context, foundation::ProviderContainer* container,
                                     MediaItem item) const override;
  QCoro::Task<> forward(QPointer<QWidget> context, foundation::ProviderContainer* container,
                        MediaItem item) const override;
  void loadMore(foundation::ProviderContainer& container) const override;

  bool offersDelete(const MediaItem& item) const override { return item.canDelete; }
  bool offersForward(const MediaItem& item) const override { return item.canForward; }

 private:
  qint64 chatId_;
  std::optional<qint64> threadRootId_;
};

// Whether the user may delete anyone's media in the chat: a conversation that is not personal, which the
// user moderates.
bool mediaViewerCanModerate(const std::optional<ChatConversation>& conversation,
                            std::optional<qint64> currentUserId);

// Asks with the message delete confirmation, then deletes the message through the chat controller of
// (chatId, threadRootId); true when deleted. A chat error shows its toast and gives false.
QCoro::Task<bool> confirmAndDeleteWholeMessage(QPointer<QWidget> context,
                                               foundation::ProviderContainer* container, qint64 chatId,
                                               std::optional<qint64> threadRootId, qint64 messageId);

}  // namespace halvoren
