// OutboxEvent: what the outbox tells the open chats about one outgoing message: it was sent (with the message
// the server returned), it failed and waits for the user's retry, or it was discarded.
//
//   std::visit([&](const auto& e) { if (e.chatId == chatId_) applyOutboxEvent(e); }, event);
//   if (const auto* sent = std::get_if<OutboxMessageSent>(&event)) replaceBubble(sent->localId,
//   sent->message);
//
// Plain values; any thread.
#pragma once

#include "app/features/chat/data/outbox_message.h"
#include "app/features/chat/domain/chat_message.h"

#include <QtCore/QString>

#include <variant>

namespace halvoren {

struct OutboxMessageSent {
  qint64 chatId = 0;
  QString localId;
  ChatMessage message;
  bool operator==(const OutboxMessageSent&) const = default;
};

// Carries no error: the bubble only changes to failed.
struct OutboxMessageFailed {
  qint64 chatId = 0;
  QString localId;
  bool operator==(const OutboxMessageFailed&) const = default;
};

struct OutboxSendAborted {
  qint64 chatId = 0;
  QString localId;
  OutboxSendKind kind = OutboxSendKind::text;
  bool operator==(const OutboxSendAborted&) const = default;
};

using OutboxEvent = std::variant<OutboxMessageSent, OutboxMessageFailed, OutboxSendAborted>;

}  // namespace halvoren
