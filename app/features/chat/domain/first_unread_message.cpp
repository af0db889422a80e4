#include "app/features/chat/domain/first_unread_message.h"

#include <variant>

namespace halvoren {

bool isServiceMessage(const ChatMessage& message) {
  return std::holds_alternative<SystemContent>(message.content);
}

bool countsAsUnread(const ChatMessage& message) { return !message.isMine && !isServiceMessage(message); }

std::optional<qsizetype> firstUnreadIndex(const QList<ChatMessage>& newestFirst, int unreadCount) {
  if (unreadCount <= 0) return std::nullopt;
  int counted = 0;
  for (qsizetype i = 0; i < newestFirst.size(); ++i) {
    if (countsAsUnread(newestFirst[i]) && ++counted == unreadCount) return i;
  }
  return std::nullopt;
}

}  // namespace halvoren
