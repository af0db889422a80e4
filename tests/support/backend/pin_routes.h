// PinRoutes: the pinned messages of a chat on the local test backend. A pin holds for every member (scope
// ALL, which needs the PIN_MESSAGE capability) or for the one who pinned it (SELF); every change replies with
// the chat's pins as the caller sees them and publishes "message.pinned" / "message.unpinned".
//
//   PinRoutes pins(store);
//   if (auto reply = pins.route(call)) return *reply;
//
// Test equipment; UI thread only; the store outlives it.
#pragma once

#include "tests/support/backend/backend_call.h"
#include "tests/support/backend/chat_store.h"

namespace halvoren::testing {

class PinRoutes {
 public:
  explicit PinRoutes(ChatStore& store) : store_(store), state_(store.state()) {}

  std::optional<BackendReply> route(const BackendCall& call);

 private:
  BackendReply pin(const BackendCall& call, qint64 chatId, qint64 messageId);
  BackendReply unpin(const BackendCall& call, qint64 chatId, std::optional<qint64> messageId);
  // The scope query value when it is ALL or SELF and the caller may use it; otherwise the refusal.
  std::optional<QString> scope(const BackendCall& call, const BackendChat& chat, BackendReply& refusal);
  void announce(const BackendChat& chat, const char* event, qint64 messageId, const QString& scope,
                qint64 userId);

  ChatStore& store_;
  BackendState& state_;
};

}  // namespace halvoren::testing
