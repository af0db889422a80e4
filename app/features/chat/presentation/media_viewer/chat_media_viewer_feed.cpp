#include "app/features/chat/presentation/media_viewer/chat_media_viewer_feed.h"

#include "app/core/auth/current_user.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/features/chat/application/conversation/chat_controller.h"
#include "app/features/chat/data/chat_exception.h"
#include "app/features/chat/domain/chat_conversation.h"
#include "app/features/chat/domain/chat_media_proxy_provider.h"
#include "app/features/chat/presentation/forward/forward_message_flow.h"
#include "app/features/chat/presentation/media_viewer/chat_media_collect.h"
#include "app/features/chat/presentation/message_menus/message_action_dialogs.h"
#include "app/l10n/chat_media_viewer_strings.h"

#include "foundation/async/spawn.h"

namespace halvoren {

bool mediaViewerCanModerate(const std::optional<ChatConversation>& conversation,
                            std::optional<qint64> currentUserId) {
  return conversation && conversation->type != api::ChatType::PERSONAL &&
         conversation->canModerate(currentUserId);
}

MediaViewerFeedSnapshot ChatMediaViewerFeed::watch(foundation::Ref& ref) const {
  const ChatState& state = ref.watch(chatControllerProvider(ChatKey{chatId_, threadRootId_}));
  const ChatMediaProxy proxy = ref.watch(chatMediaProxyProvider);
  const auto userValue = ref.watch(currentUserIdProvider);
  const std::optional<qint64> userId = userValue.hasValue() ? *userValue.value() : std::nullopt;
  MediaViewerFeedSnapshot snapshot;
  snapshot.items = collectChatMedia(state.messages, proxy,
                                    {.canModerate = mediaViewerCanModerate(state.conversation, userId)});
  snapshot.hasMore = state.hasMore;
  snapshot.isLoadingMore = state.isLoadingMore;
  if (state.conversation) {
    for (const ChatParticipantInfo& p : state.conversation->participants)
      snapshot.participants.insert(p.id, p);
  }
  return snapshot;
}

QCoro::Task<bool> confirmAndDeleteWholeMessage(QPointer<QWidget> context,
                                               foundation::ProviderContainer* container, qint64 chatId,
                                               std::optional<qint64> threadRootId, qint64 messageId) {
  if (!context || !container) co_return false;
  QPointer<AppOverlay> overlay = AppOverlay::of(context);
  const QString failedText = ChatMediaViewerStrings::of(context).mediaViewerDeleteFailed();
  const bool confirmed = co_await showDeleteMessageDialog(context);
  if (!confirmed) co_return false;
  auto controller = container->read(chatControllerProvider(ChatKey{chatId, threadRootId}).notifier());
  bool failed = false;
  try {
    co_await controller->deleteMessage(messageId);
  } catch (const ChatException&) {
    failed = true;
  }
  if (failed) {
    if (overlay) showAppToastVia(overlay, failedText, {.kind = FeedbackKind::error});
    co_return false;
  }
  co_return true;
}

QCoro::Task<bool> ChatMediaViewerFeed::confirmAndDelete(QPointer<QWidget> context,
                                                        foundation::ProviderContainer* container,
                                                        MediaItem item) const {
  co_return co_await confirmAndDeleteWholeMessage(context, container, chatId_, threadRootId_, item.messageId);
}

QCoro::Task<> ChatMediaViewerFeed::forward(QPointer<QWidget> context,
                                           foundation::ProviderContainer* container, MediaItem item) const {
  co_await forwardMessageFlow(container, context, item.messageId, chatId_);
}

void ChatMediaViewerFeed::loadMore(foundation::ProviderContainer& container) const {
  auto controller = container.read(chatControllerProvider(ChatKey{chatId_, threadRootId_}).notifier());
  foundation::spawn(controller->loadMore(), QStringLiteral("[MediaViewer]"));
}

}  // namespace halvoren
