#include "app/core/teams/chats/team_chat_failure_text.h"

namespace halvoren {

QString teamChatFailureText(const std::optional<QString>& serverMessage, const QString& otherwise) {
  if (serverMessage && !serverMessage->trimmed().isEmpty()) return *serverMessage;
  return otherwise;
}

}  // namespace halvoren
