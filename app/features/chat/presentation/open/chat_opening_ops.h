// chatOpeningOpsProvider: the chat repository calls of the screens that open chats — finding or creating the
// personal chat with a person, opening the saved-messages chat, forwarding a message — as one record, so
// that the screens never hold the repository and their tests give plain functions.
//
//   ChatOpeningOps ops = container.read(chatOpeningOpsProvider);
//   std::optional<ChatConversation> found = co_await ops.findPersonalChat(userId);
//
// Each call reads the repository when it is made; failures are the repository's (ChatException for server
// refusals). Auto-dispose; UI thread only.
#pragma once

#include "app/features/chat/domain/chat_conversation.h"

#include "foundation/async/task.h"
#include "foundation/di/provider.h"

#include <functional>
#include <optional>

namespace halvoren {

struct ChatOpeningOps {
  std::function<QCoro::Task<std::optional<ChatConversation>>(qint64 userId)> findPersonalChat;
  std::function<QCoro::Task<ChatConversation>(qint64 userId)> openPersonalChat;
  std::function<QCoro::Task<ChatConversation>()> openSavedChat;
  // The new message's id in the target chat.
  std::function<QCoro::Task<qint64>(qint64 messageId, qint64 sourceChatId, qint64 targetChatId)>
      forwardMessage;
};

ChatOpeningOps repositoryChatOpeningOps(foundation::Ref& ref);

extern const foundation::Provider<ChatOpeningOps> chatOpeningOpsProvider;

}  // namespace halvoren
