// MessageRoutes: the messages of a chat on the local test backend: history pages by cursor, sending with
// an Idempotency-Key, polls and votes, editing, deleting, reactions, readers, search in one chat and across
// chats, and reports to the moderators. Every change publishes its event on the chat's realtime channel.
//
//   MessageRoutes messages(store);
//   if (auto reply = messages.route(call)) return *reply;   // none: not one of its routes
//
// Test equipment; UI thread only; the store outlives it.
#pragma once

#include "tests/support/backend/backend_call.h"
#include "tests/support/backend/chat_store.h"

namespace halvoren::testing {

class MessageRoutes {
 public:
  static constexpr int historyPageLimit = 100;

  explicit MessageRoutes(ChatStore& store) : store_(store), state_(store.state()) {}

  std::optional<BackendReply> route(const BackendCall& call);

 private:
  BackendReply history(const BackendCall& call, qint64 chatId);
  BackendReply send(const BackendCall& call, qint64 chatId);
  BackendReply createPoll(const BackendCall& call, qint64 chatId);
  BackendReply edit(const BackendCall& call, qint64 chatId, qint64 messageId);
  BackendReply remove(const BackendCall& call, qint64 chatId, qint64 messageId);
  BackendReply react(const BackendCall& call, qint64 chatId, qint64 messageId, bool add);
  BackendReply reactors(const BackendCall& call, qint64 chatId, qint64 messageId);
  BackendReply vote(const BackendCall& call, qint64 chatId, qint64 messageId, bool retract);
  BackendReply voters(const BackendCall& call, qint64 chatId, qint64 messageId);
  BackendReply readers(const BackendCall& call, qint64 chatId, qint64 messageId);
  BackendReply searchChat(const BackendCall& call, qint64 chatId);
  BackendReply searchAll(const BackendCall& call);
  BackendReply report(const BackendCall& call, qint64 chatId, qint64 messageId);

  // The message an Idempotency-Key already created for this user, as the first reply gave it.
  std::optional<BackendReply> replay(const BackendCall& call);
  void remember(const BackendCall& call, const BackendMessage& message);
  void publishPoll(BackendChat& chat, const BackendMessage& message);
  foundation::Json searchHit(const BackendChat& chat, const BackendMessage& message, const QString& q,
                             bool global) const;

  ChatStore& store_;
  BackendState& state_;
};

}  // namespace halvoren::testing
