#include "tests/support/backend/pin_routes.h"

#include "foundation/async/clock.h"

#include <algorithm>

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::Json;

std::optional<BackendReply> PinRoutes::route(const BackendCall& call) {
  if (auto a = call.match("GET", "chats/#/pins")) {
    BackendReply refusal;
    BackendChat* chat = store_.chatForMember(a->id(0), call.userId(), refusal);
    if (!chat) return refusal;
    return state_.ok(store_.pinsJson(*chat, call.userId()));
  }
  if (auto a = call.match("POST", "chats/#/messages/#/pin")) return pin(call, a->id(0), a->id(1));
  if (auto a = call.match("DELETE", "chats/#/messages/#/pin")) return unpin(call, a->id(0), a->id(1));
  if (auto a = call.match("DELETE", "chats/#/pins")) return unpin(call, a->id(0), std::nullopt);
  return std::nullopt;
}

std::optional<QString> PinRoutes::scope(const BackendCall& call, const BackendChat& chat,
                                        BackendReply& refusal) {
  const QString scope = call.query(u"scope"_s).value_or(QString()).trimmed().toUpper();
  if (scope != u"ALL" && scope != u"SELF") {
    refusal = state_.fail(400, u"REQUEST.INVALID"_s, u"scope must be ALL or SELF"_s);
    return std::nullopt;
  }
  if (scope == u"ALL" && !store_.can(chat, call.userId(), u"PIN_MESSAGE"_s)) {
    refusal = state_.fail(403, u"MESSENGER.CAPABILITY_DENIED"_s, u"Not allowed to pin for everyone"_s);
    return std::nullopt;
  }
  return scope;
}

void PinRoutes::announce(const BackendChat& chat, const char* event, qint64 messageId, const QString& scope,
                         qint64 userId) {
  // A pin for oneself concerns only that user's devices.
  if (scope == u"SELF") {
    store_.publishUser(userId, Json{{"event", event}, {"chatId", chat.id}});
    return;
  }
  store_.publishChat(chat, Json{{"event", event}, {"chatId", chat.id}, {"messageId", messageId}});
  store_.publishMembers(chat, Json{{"event", event}, {"chatId", chat.id}});
}

BackendReply PinRoutes::pin(const BackendCall& call, qint64 chatId, qint64 messageId) {
  BackendReply refusal;
  BackendChat* chat = store_.chatForMember(chatId, call.userId(), refusal);
  if (!chat) return refusal;
  const std::optional<QString> wanted = scope(call, *chat, refusal);
  if (!wanted) return refusal;
  if (!store_.visibleMessage(*chat, messageId, call.userId(), refusal)) return refusal;
  const auto same = [&](const BackendPin& p) {
    return p.scope == *wanted && (*wanted == u"ALL" || p.pinnedBy == call.userId());
  };
  if (std::any_of(chat->pins.begin(), chat->pins.end(),
                  [&](const BackendPin& p) { return same(p) && p.messageId == messageId; })) {
    return state_.ok(store_.pinsJson(*chat, call.userId()));
  }
  const auto count = std::count_if(chat->pins.begin(), chat->pins.end(), same);
  if (*wanted == u"ALL" && count >= ChatStore::chatPinLimit) {
    return state_.fail(400, u"MESSENGER.CHAT_PIN_LIMIT"_s, u"Too many pinned messages in this chat"_s);
  }
  if (*wanted == u"SELF" && count >= ChatStore::selfPinLimit) {
    return state_.fail(403, u"MESSENGER.PIN_LIMIT_EXCEEDED"_s, u"Too many pinned messages"_s);
  }
  chat->pins.prepend(BackendPin{
      .messageId = messageId, .pinnedBy = call.userId(), .pinnedAt = state_.clock.now(), .scope = *wanted});
  announce(*chat, "message.pinned", messageId, *wanted, call.userId());
  return state_.ok(store_.pinsJson(*chat, call.userId()));
}

BackendReply PinRoutes::unpin(const BackendCall& call, qint64 chatId, std::optional<qint64> messageId) {
  BackendReply refusal;
  BackendChat* chat = store_.chatForMember(chatId, call.userId(), refusal);
  if (!chat) return refusal;
  const std::optional<QString> wanted = scope(call, *chat, refusal);
  if (!wanted) return refusal;
  QList<qint64> removed;
  chat->pins.removeIf([&](const BackendPin& p) {
    const bool match = p.scope == *wanted && (*wanted == u"ALL" || p.pinnedBy == call.userId()) &&
                       (!messageId || p.messageId == *messageId);
    if (match) removed.append(p.messageId);
    return match;
  });
  for (qint64 id : removed) announce(*chat, "message.unpinned", id, *wanted, call.userId());
  return state_.ok(store_.pinsJson(*chat, call.userId()));
}

}  // namespace halvoren::testing
