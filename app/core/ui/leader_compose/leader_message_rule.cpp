#include "app/core/ui/leader_compose/leader_message_rule.h"

namespace halvoren {

bool leaderMessageCanSend(const QString& message) {
  return leaderMessageLength(message.trimmed()) >= kLeaderMessageMinLength &&
         leaderMessageLength(message) <= kLeaderMessageMaxLength;
}

}  // namespace halvoren
