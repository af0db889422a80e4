// What every ChatRepository call works with — the REST client objects, the caches and the links to its
// neighbours — and the wrapper that turns an HTTP failure into a ChatException. Only the repository's own
// .cpp files include this.
//
//   auto p = parts_;                                       // the call keeps them alive
//   auto reply = co_await chatCall(p->messages->getMessageHistory(chatId, cursor));
//
// UI thread only.
#pragma once

#include "app/features/chat/data/chat_conversation_cache.h"
#include "app/features/chat/data/chat_exception.h"
#include "app/features/chat/data/chat_message_cache.h"
#include "app/features/chat/data/chat_repository.h"
#include "app/features/chat/data/chat_row_cache.h"
#include "foundation/async/clock.h"
#include "halvoren_api/api/chat_api.h"
#include "halvoren_api/api/chat_invite_api.h"
#include "halvoren_api/api/chat_participant_api.h"
#include "halvoren_api/api/message_api.h"
#include "halvoren_api/api/pin_api.h"

#include "app/features/chat/data/chat_invite_link.h"
#include "app/features/chat/data/chat_repository_types.h"
#include "app/features/chat/data/message_history_page.h"
#include "app/features/chat/domain/chat_invite_preview.h"
#include "app/features/chat/domain/chat_membership_outcome.h"
#include "app/features/chat/domain/chat_search_results.h"
#include "app/features/chat/domain/invite_accept_outcome.h"
#include "app/features/chat/domain/pinned_message.h"
#include "app/features/chat/domain/unread_totals.h"
#include "foundation/async/task.h"

#include <memory>

namespace halvoren {

struct ChatRepository::Parts {
  std::shared_ptr<api::ChatApi> chats;
  std::shared_ptr<api::MessageApi> messages;
  std::shared_ptr<api::ChatParticipantApi> participants;
  std::shared_ptr<api::PinApi> pins;
  std::shared_ptr<api::ChatInviteApi> invites;
  std::shared_ptr<ChatMessageCache> messageCache;
  std::shared_ptr<ChatRowCache> rowCache;
  std::shared_ptr<ChatConversationCache> conversationCache;
  std::shared_ptr<foundation::Clock> clock;
  Links links;
};

// Awaits a REST call; an HttpException becomes the ChatException of the chat errors table, anything else
// passes unchanged.
template <typename T>
QCoro::Task<T> chatCall(QCoro::Task<T> call) {
  std::exception_ptr failure;
  try {
    if constexpr (std::is_void_v<T>) {
      co_await std::move(call);
      co_return;
    } else {
      co_return co_await std::move(call);
    }
  } catch (...) {
    failure = std::current_exception();
  }
  throwAsChatException(failure);
}

}  // namespace halvoren
