#include "app/features/ministries/presentation/chats/ministry_chats_texts.h"

#include "app/core/teams/chats/team_chat_failure_text.h"
#include "app/l10n/ministries_chats_strings.h"

namespace halvoren {

QString ministryChatsFailureText(const MinistriesChatsStrings& texts, const MinistriesException& failure) {
  return teamChatFailureText(failure.message(), texts.ministryChatsNetworkError());
}

QString ministryChatsBindFailureText(const MinistriesChatsStrings& texts,
                                     const MinistriesException& failure) {
  switch (failure.reason()) {
    case MinistriesErrorReason::chatAlreadyBound:
      return texts.ministryChatsBindAlreadyBound();
    case MinistriesErrorReason::chatBindForbidden:
      return texts.ministryChatsBindForbidden();
    case MinistriesErrorReason::chatBindOutsider:
      return texts.ministryChatsBindOutsider();
    default:
      return ministryChatsFailureText(texts, failure);
  }
}

QString ministryChatsCreateFailureText(const MinistriesChatsStrings& texts,
                                       const MinistriesException& failure) {
  if (failure.reason() == MinistriesErrorReason::chatNoOwner) return texts.ministryChatsNoOwner();
  return ministryChatsFailureText(texts, failure);
}

}  // namespace halvoren
