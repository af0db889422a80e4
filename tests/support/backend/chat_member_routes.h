// ChatMemberRoutes: who is in a chat on the local test backend: the participants with their roles and
// capabilities, leaving, and the invite links (creating, listing, revoking, the public preview and joining).
// Changes publish "chat.participant" on the chat's channel and "chat.participant.self" / "chat.removed" on
// the user channel of whoever joined or left.
//
//   ChatMemberRoutes members(store);
//   if (auto reply = members.publicRoute(request)) return *reply;   // the invite preview needs no sign-in
//   if (auto reply = members.route(call)) return *reply;
//
// Test equipment; UI thread only; the store outlives it.
#pragma once

#include "tests/support/backend/backend_call.h"
#include "tests/support/backend/chat_store.h"

namespace halvoren::testing {

class ChatMemberRoutes {
 public:
  explicit ChatMemberRoutes(ChatStore& store) : store_(store), state_(store.state()) {}

  // Routes that need no access token (the invite preview).
  std::optional<BackendReply> publicRoute(const BackendRequest& request);
  std::optional<BackendReply> route(const BackendCall& call);

 private:
  BackendReply list(const BackendCall& call, qint64 chatId);
  BackendReply add(const BackendCall& call, qint64 chatId);
  BackendReply remove(const BackendCall& call, qint64 chatId, qint64 userId);
  BackendReply setRole(const BackendCall& call, qint64 chatId, qint64 userId);
  BackendReply setCapabilities(const BackendCall& call, qint64 chatId, qint64 userId);
  BackendReply createInvite(const BackendCall& call, qint64 chatId);
  BackendReply listInvites(const BackendCall& call, qint64 chatId);
  BackendReply revokeInvite(const BackendCall& call, qint64 chatId, qint64 inviteId);
  BackendReply preview(const QString& token);
  BackendReply accept(const BackendCall& call, const QString& token);

  // The chat when the caller is a member allowed to manage it (not a personal chat); otherwise the refusal.
  BackendChat* managedChat(const BackendCall& call, qint64 chatId, BackendReply& refusal);
  QString inviteStatus(const BackendInvite& invite) const;
  std::pair<BackendChat*, BackendInvite*> invite(const QString& token);
  void joined(BackendChat& chat, qint64 userId, qint64 actorId);
  void participantEvent(const BackendChat& chat, qint64 userId, qint64 actorId, const char* type);

  ChatStore& store_;
  BackendState& state_;
};

}  // namespace halvoren::testing
