#include "app/features/groups/presentation/chats/group_chats_texts.h"

#include "app/l10n/groups_chats_strings.h"

namespace halvoren {

QString groupChatsFailureText(const GroupsChatsStrings& texts, const GroupsException& failure) {
  const std::optional<QString>& message = failure.message();
  if (message && !message->trimmed().isEmpty()) return *message;
  return texts.groupChatsCheckConnection();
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
