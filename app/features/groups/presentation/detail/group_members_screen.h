// GroupMembersScreen: the roster of a group ("/groups/:groupId/members", the group as extra): the team
// members screen (app/core/teams/people) with one painted row per member and its role in the group; for a
// viewer who may manage the group's members an "Add members" button in the top bar and, on every row but a
// leader's, a remove action that asks first, then removes the member from the group and all its chats and
// tells the outcome in a toast. Pulling the list down or F5 loads the roster again.
//
//   auto* screen = new GroupMembersScreen(container, group);
//
// Who may manage: canManageGroupMembers with the signed-in user's id, the group's leaders and responsibles and
// the viewer's permissions. Keys: "group-members", "group-members-add", "group-members-loading",
// "group-members-error", "group-members-retry", "group-members-list" with GroupMemberRows' rows. A result that
// arrives after the screen has gone is dropped. UI thread only.
#pragma once

#include "app/core/teams/people/team_members_screen.h"
#include "app/features/groups/domain/group_member.h"
#include "app/features/groups/domain/small_group.h"

#include <memory>

namespace halvoren {

class GroupMemberRows;
class VirtualListView;

class GroupMembersScreen : public TeamMembersScreen {
  Q_OBJECT

 public:
  GroupMembersScreen(foundation::ProviderContainer& container, SmallGroupPtr group,
                     QWidget* parent = nullptr);
  ~GroupMembersScreen() override;

  GroupMemberRows* rows() const { return rows_.get(); }
  VirtualListView* list() const { return list_; }

 protected:
  void showMembers(const QList<TeamMember>& members, bool viewerMayManage) override;

 private:
  void rowClicked(const QString& key, const QString& part);
  void rowMenu(const QString& key);

  VirtualListView* list_ = nullptr;
  std::unique_ptr<GroupMemberRows> rows_;
};

}  // namespace halvoren
