// AddMinistryMembersScreen: adds church members to a ministry ("/ministries/:id/members/add", the ministry as
// extra): the team add-members screen (app/core/teams/people) with the ministry's candidates, roster, member
// manager, texts and keys. "Add" sends the people chosen in the order chosen and, once the server has
// answered, returns to the members list; a refused add keeps the selection.
//
//   auto* screen = new AddMinistryMembersScreen(container, ministry);
//
// Keys: "ministry-add-members", "ministry-add-members-submit", "ministry-add-members-loading",
// "ministry-add-members-query-loading", "ministry-add-members-error", "ministry-add-members-retry". UI thread
// only; the pending search timer ends with the screen.
#pragma once

#include "app/core/teams/people/team_add_members_screen.h"
#include "app/features/ministries/domain/ministry.h"

namespace halvoren {

class AddMinistryMembersScreen : public TeamAddMembersScreen {
  Q_OBJECT

 public:
  AddMinistryMembersScreen(foundation::ProviderContainer& container, MinistryPtr ministry,
                           QWidget* parent = nullptr);

  const QList<qint64>& selectedIds() const { return selected(); }
};

}  // namespace halvoren
