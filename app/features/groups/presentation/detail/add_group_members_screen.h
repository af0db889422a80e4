// AddGroupMembersScreen: adds church members to a group ("/groups/:groupId/members/add", the group as extra):
// the team add-members screen (app/core/teams/people) with the group's candidates, roster, member manager,
// texts and keys. A success tells how many were added and goes back to the members screen; a refusal is told
// in a toast and keeps the selection.
//
//   auto* screen = new AddGroupMembersScreen(container, group);
//
// Keys: "add-members", "add-members-submit", "add-members-loading", "add-members-query-loading",
// "add-members-error", "add-members-retry", the picker's "pick-<id>" rows and "selected-chip-<id>" chips. UI
// thread only; the pending search is dropped with the screen.
#pragma once

#include "app/core/teams/people/team_add_members_screen.h"
#include "app/features/groups/domain/small_group.h"

namespace halvoren {

class AddGroupMembersScreen : public TeamAddMembersScreen {
  Q_OBJECT

 public:
  AddGroupMembersScreen(foundation::ProviderContainer& container, SmallGroupPtr group,
                        QWidget* parent = nullptr);
};

}  // namespace halvoren
