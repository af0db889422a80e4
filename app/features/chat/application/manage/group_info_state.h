// GroupInfoState: the group information screen and the add-participants screen read it. The permissions are
// derived from the user's own roster entry on each read.
//
//   if (state.canInvite()) showInviteRow();
//   for (const ChatParticipantInfo& p : state.sortedParticipants()) addRow(p);
//
// A plain value; see ChatInfoState.
#pragma once

#include "app/features/chat/application/manage/chat_info_state.h"

namespace halvoren {

struct GroupInfoState : ChatInfoState {
  std::optional<GroupRole> myRole() const;
  bool isOwner() const;
  bool isGroup() const;
  bool canManageInfo() const;
  bool canManageParticipants() const;
  bool canManageRoles() const;
  // May manage participants and is not a guest.
  bool canInvite() const;
  // Owners, admins, members, guests; each group by lower-case display name.
  QList<ChatParticipantInfo> sortedParticipants() const;

  bool operator==(const GroupInfoState&) const = default;
};

}  // namespace halvoren
