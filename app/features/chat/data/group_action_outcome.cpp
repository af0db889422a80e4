#include "app/features/chat/data/group_action_outcome.h"

namespace halvoren {

GroupActionOutcome groupActionOutcomeOf(const ChatException& error) {
  switch (error.reason()) {
    case ChatErrorReason::lastOwner:
      return GroupActionOutcome::lastOwner;
    case ChatErrorReason::notOwner:
      return GroupActionOutcome::notOwner;
    case ChatErrorReason::notAdminOrOwner:
      return GroupActionOutcome::notAdminOrOwner;
    case ChatErrorReason::participantNotEligible:
      return GroupActionOutcome::notEligible;
    case ChatErrorReason::notParticipant:
      return GroupActionOutcome::notParticipant;
    case ChatErrorReason::chatOrgManaged:
      return GroupActionOutcome::chatOrgManaged;
    case ChatErrorReason::taskChatRosterManaged:
      return GroupActionOutcome::taskChatRosterManaged;
    default:
      return GroupActionOutcome::failure;
  }
}

QString toString(GroupActionOutcome outcome) {
  switch (outcome) {
    case GroupActionOutcome::success:
      return QStringLiteral("GroupActionOutcome.success");
    case GroupActionOutcome::leftGroup:
      return QStringLiteral("GroupActionOutcome.leftGroup");
    case GroupActionOutcome::lastOwner:
      return QStringLiteral("GroupActionOutcome.lastOwner");
    case GroupActionOutcome::notOwner:
      return QStringLiteral("GroupActionOutcome.notOwner");
    case GroupActionOutcome::notAdminOrOwner:
      return QStringLiteral("GroupActionOutcome.notAdminOrOwner");
    case GroupActionOutcome::notEligible:
      return QStringLiteral("GroupActionOutcome.notEligible");
    case GroupActionOutcome::notParticipant:
      return QStringLiteral("GroupActionOutcome.notParticipant");
    case GroupActionOutcome::chatOrgManaged:
      return QStringLiteral("GroupActionOutcome.chatOrgManaged");
    case GroupActionOutcome::taskChatRosterManaged:
      return QStringLiteral("GroupActionOutcome.taskChatRosterManaged");
    case GroupActionOutcome::chatDeleted:
      return QStringLiteral("GroupActionOutcome.chatDeleted");
    case GroupActionOutcome::failure:
      break;
  }
  return QStringLiteral("GroupActionOutcome.failure");
}

}  // namespace halvoren
