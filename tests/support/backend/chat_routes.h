// ChatRoutes: the chats themselves on the local test backend: the chat list with cursor pages, common and
// personal chats, unread totals, opening, creating, changing and deleting chats, the user's membership
// settings, read marks, typing, channel subscription, the chat avatar, the saved-messages chat and the
// catalogue of channels to join.
//
//   ChatRoutes chats(store);
//   if (auto reply = chats.route(call)) return *reply;   // none: the path is not one of its routes
//
// Test equipment; UI thread only; the store outlives it.
#pragma once

#include "tests/support/backend/backend_call.h"
#include "tests/support/backend/chat_store.h"

namespace halvoren::testing {

class ChatRoutes {
 public:
  explicit ChatRoutes(ChatStore& store) : store_(store), state_(store.state()) {}

  std::optional<BackendReply> route(const BackendCall& call);

 private:
  BackendReply listChats(const BackendCall& call);
  BackendReply listCommonChats(const BackendCall& call, qint64 otherUserId);
  BackendReply personalChatWith(const BackendCall& call, qint64 otherUserId);
  BackendReply unreadTotal(const BackendCall& call);
  BackendReply typing(const BackendCall& call, qint64 chatId);
  BackendReply getChat(const BackendCall& call, qint64 chatId);
  BackendReply markRead(const BackendCall& call, qint64 chatId);
  BackendReply deleteChat(const BackendCall& call, qint64 chatId);
  BackendReply updateMembership(const BackendCall& call, qint64 chatId);
  BackendReply createChat(const BackendCall& call);
  BackendReply subscribeChannel(const BackendCall& call, qint64 chatId);
  BackendReply setAvatar(const BackendCall& call, qint64 chatId, bool remove);
  BackendReply updateChat(const BackendCall& call, qint64 chatId);
  BackendReply savedChat(const BackendCall& call);
  BackendReply availableChannels(const BackendCall& call);

  BackendChat* personalChat(qint64 userA, qint64 userB);
  void announceChange(const BackendChat& chat, qint64 actorId);

  ChatStore& store_;
  BackendState& state_;
};

}  // namespace halvoren::testing
