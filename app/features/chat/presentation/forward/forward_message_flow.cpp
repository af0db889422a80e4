#include "app/features/chat/presentation/forward/forward_message_flow.h"

#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/features/chat/data/chat_exception.h"
#include "app/features/chat/presentation/forward/forward_target_sheet.h"
#include "app/features/chat/presentation/open/chat_opening_ops.h"
#include "app/features/chat/presentation/open/open_chat_thread.h"
#include "app/l10n/chat_tab_strings.h"

#include "foundation/di/provider_container.h"

namespace halvoren {

QString forwardErrorText(const ChatTabStrings& strings, ChatErrorReason reason) {
  switch (reason) {
    case ChatErrorReason::forwardForbidden:
      return strings.chatForwardNoAccess();
    case ChatErrorReason::capabilityDenied:
      return strings.chatForwardCapabilityDenied();
    case ChatErrorReason::contactShareForbidden:
      return strings.chatForwardContactForbidden();
    default:
      return strings.chatForwardFailed();
  }
}

ChatArgs chatArgsForForwardTarget(const ChatListItem& item) {
  ChatArgs args;
  args.chatId = item.id;
  if (item.isGroup() || item.type() != ChatType::PERSONAL) {
    args.title = item.title();
    args.avatarUrl = item.avatarUrl();
    args.avatarSeedId = item.avatarSeed();
    args.isChannel = item.type() == ChatType::CHANNEL;
  }
  return args;
}

QCoro::Task<bool> forwardMessageFlow(foundation::ProviderContainer* container, QPointer<QWidget> context,
                                     qint64 messageId, qint64 chatId) {
  if (!context) co_return false;
  QCoro::Task<std::optional<ChatListItem>> sheet =
      showForwardTargetSheet(context, container, ForwardTargetSheetArgs{.excludeChatId = chatId});
  const std::optional<ChatListItem> target = co_await sheet;
  if (!context || !target) co_return false;
  const ChatTabStrings strings = ChatTabStrings::of(context);
  QPointer<AppOverlay> overlay = AppOverlay::of(context);
  const ChatOpeningOps ops = container->read(chatOpeningOpsProvider);
  std::optional<ChatErrorReason> refused;
  try {
    QCoro::Task<qint64> forwarding = ops.forwardMessage(messageId, chatId, target->id);
    co_await forwarding;
  } catch (const ChatException& e) {
    refused = e.reason();
  }
  if (refused) {
    if (context) showAppToastVia(overlay, forwardErrorText(strings, *refused), {.kind = FeedbackKind::error});
    co_return false;
  }
  if (!context) co_return true;
  co_await openChatThread(container, context, chatArgsForForwardTarget(*target), ChatOpenMode::push);
  co_return true;
}

}  // namespace halvoren
