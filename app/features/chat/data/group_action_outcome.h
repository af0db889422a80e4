// GroupActionOutcome: what a change to a chat made from the chat list or the group and channel screens came
// to (deleting a chat, leaving it, adding or removing people, renaming it ...). The screens turn it into a
// toast; a refusal the server explains gets its own value so that the user hears why.
//
//   try { co_await repo->deleteChat(id); co_return GroupActionOutcome::chatDeleted; }
//   catch (const ChatException& e) { co_return groupActionOutcomeOf(e); }
//
// Pure; any thread.
#pragma once

#include "app/features/chat/data/chat_exception.h"

#include <QtCore/QString>

namespace halvoren {

enum class GroupActionOutcome {
  success,  // also: the user cancelled the photo pick or crop
  leftGroup,
  lastOwner,
  notOwner,
  notAdminOrOwner,
  notEligible,  // a participant to be added may not join this chat
  notParticipant,
  chatOrgManaged,
  taskChatRosterManaged,
  chatDeleted,
  failure,  // any other failure, or another change of the same kind is still running
};

// The refusals the server explains map to the outcome of the same meaning; every other reason is failure.
GroupActionOutcome groupActionOutcomeOf(const ChatException& error);

// "GroupActionOutcome.<name>".
QString toString(GroupActionOutcome outcome);

}  // namespace halvoren
