// MinistryMembersScreen: the members of one ministry ("/ministries/:id/members" with the ministry as extra):
// the team members screen (app/core/teams/people) with one card of MinistryPersonRow, each opening the
// person's profile. A user who may manage the ministry's members also gets "Add members" in the top bar and,
// on every member who is not a leader, the remove action (a confirmation first; the member manager then
// refreshes the roster).
//
//   auto* screen = new MinistryMembersScreen(container, ministry);
//
// While the roster first loads a centred progress indicator; when it fails "Couldn't load ministries" with
// "Retry"; pulling the screen down or F5 reads the roster again, the old rows staying until the new ones
// come. Keys: "ministry-members", "ministry-members-add", "ministry-members-loading", "ministry-members-error",
// "ministry-members-retry", "ministry-members-list", "ministry-member-<user id>" (its remove button
// "ministry-member-<user id>-action"), "ministry-member-remove-confirm". UI thread only.
#pragma once

#include "app/core/teams/people/team_members_screen.h"
#include "app/features/ministries/domain/ministry.h"
#include "app/features/ministries/domain/ministry_people.h"

namespace halvoren {

class MinistryMembersScreen : public TeamMembersScreen {
  Q_OBJECT

 public:
  MinistryMembersScreen(foundation::ProviderContainer& container, MinistryPtr ministry,
                        QWidget* parent = nullptr);

 protected:
  void showMembers(const QList<TeamMember>& members, bool viewerMayManage) override;

 private:
  QWidget* listColumn_ = nullptr;
};

}  // namespace halvoren
