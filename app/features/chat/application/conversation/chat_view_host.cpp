#include "app/features/chat/application/conversation/chat_view_host.h"

namespace halvoren {

QList<ChatMessage> ChatViewHost::stripRootQuotes(QList<ChatMessage> messages) const {
  const std::optional<qint64> root = key().threadRootId;
  if (!root) return messages;
  for (ChatMessage& m : messages) {
    if (m.replyTo && m.replyTo->messageId == *root) m = m.withoutReplyTo();
  }
  return messages;
}

bool ChatViewHost::hasMessage(qint64 messageId) const {
  for (const ChatMessage& m : state().messages) {
    if (m.id == messageId) return true;
  }
  return false;
}

}  // namespace halvoren
