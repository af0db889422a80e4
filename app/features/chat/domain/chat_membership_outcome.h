// The results of changing one's own membership of a chat from the chat list (mute, pin, archive).
//
//   ChatMembershipOutcome o = e.reason() == ChatErrorReason::chatPinLimit ? ChatMembershipOutcome::pinLimit
//                                                                         : ChatMembershipOutcome::failure;
//
// ChatMembershipPrefs carries nothing: it only says that the server accepted the change. Pure; any thread.
#pragma once

#include <QtCore/QString>

namespace halvoren {

// pinLimit: the user has pinned the most chats the server allows.
enum class ChatMembershipOutcome { success, pinLimit, failure };

// "ChatMembershipOutcome.<name>".
inline QString toString(ChatMembershipOutcome outcome) {
  switch (outcome) {
    case ChatMembershipOutcome::success:
      return QStringLiteral("ChatMembershipOutcome.success");
    case ChatMembershipOutcome::pinLimit:
      return QStringLiteral("ChatMembershipOutcome.pinLimit");
    case ChatMembershipOutcome::failure:
      break;
  }
  return QStringLiteral("ChatMembershipOutcome.failure");
}

struct ChatMembershipPrefs {
  bool operator==(const ChatMembershipPrefs&) const = default;
};

}  // namespace halvoren
