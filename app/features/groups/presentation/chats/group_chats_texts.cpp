#include "app/features/groups/presentation/chats/group_chats_texts.h"

#include "app/core/teams/chats/team_chat_failure_text.h"
#include "app/l10n/groups_chats_strings.h"

namespace halvoren {

QString groupChatsFailureText(const GroupsChatsStrings& texts, const GroupsException& failure) {
  return teamChatFailureText(failure.message(), texts.groupChatsCheckConnection());
}

QString groupChatsBindFailureText(const GroupsChatsStrings& texts, const GroupsException& failure) {
  switch (failure.reason()) {
    case GroupsErrorReason::chatAlreadyBound:
      return texts.groupChatsBindAlreadyBound();
    case GroupsErrorReason::chatBindForbidden:
      return texts.groupChatsBindForbidden();
    case GroupsErrorReason::chatBindOutsider:
      return texts.groupChatsBindOutsider();
    default:
      return groupChatsFailureText(texts, failure);
  }
}

QString groupChatsCreateFailureText(const GroupsChatsStrings& texts, const GroupsException& failure) {
  if (failure.reason() == GroupsErrorReason::chatNoOwner) return texts.groupChatsNoOwner();
  return groupChatsFailureText(texts, failure);
}

}  // namespace halvoren
