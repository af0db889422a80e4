// ChatComposeState: the slice of a chat's state the bottom bar follows — whether the member may post, the
// reply and edit targets and the conversation (roster and kind) — so that the bar rebuilds only when one of
// them changes, not on every new message.
//
//   scope_.watch(chatComposeStateProvider(key), [this](const ChatComposeState& s) { render(s); });
//
// The member watches the chat's controller (chatControllerProvider). A value; UI thread for the provider.
#pragma once

#include "app/features/chat/application/conversation/chat_controller.h"

#include "foundation/di/family.h"
#include "foundation/di/provider.h"

#include <optional>

namespace halvoren {

struct ChatComposeState {
  bool canPostMessage = true;
  std::optional<ChatMessage> replyTarget;
  std::optional<ChatMessage> editTarget;
  std::optional<ChatConversation> conversation;

  static ChatComposeState of(const ChatState& state) {
    return {state.canPostMessage, state.replyTarget, state.editTarget, state.conversation};
  }
  bool operator==(const ChatComposeState&) const = default;
};

extern const foundation::ProviderFamily<ChatComposeState, ChatKey> chatComposeStateProvider;

}  // namespace halvoren
