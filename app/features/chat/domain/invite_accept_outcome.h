// InviteAcceptOutcome: what accepting a chat invite gives: the chat the user has joined, as the server
// returned it. The role the server's reply also names is not kept.
//
//   InviteAcceptOutcome joined = co_await repo->acceptInvite(token, hash, version);
//   router.go(u"/chat/"_s + QString::number(joined.conversation.id));
//
// A plain value; any thread.
#pragma once

#include "app/features/chat/domain/chat_conversation.h"

namespace halvoren {

struct InviteAcceptOutcome {
  ChatConversation conversation;
  bool operator==(const InviteAcceptOutcome&) const = default;
};

}  // namespace halvoren
