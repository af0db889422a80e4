// GroupPersonRow: one person of a group page's people card (a district leader, a group leader) or of its
// members: the team person row (app/core/teams/people) and, when a remove action is given, a compact glass
// remove button at the end (tooltip `removeLabel`). A long press (right click) removes when a remove action
// is given.
//
//   auto* row = new GroupPersonRow({.name = u"Anna Petrova"_s, .subtitle = u"Group leader"_s, .userId = 7});
//   row->setOnTap(personProfileOpener(container, row, ref));
//
// UI thread only.
#pragma once

#include "app/core/teams/people/team_person_row.h"

#include <functional>

namespace halvoren {

class GlassIconButton;

using GroupPersonFace = TeamPersonFace;

class GroupPersonRow : public TeamPersonRow {
  Q_OBJECT

 public:
  explicit GroupPersonRow(GroupPersonFace face, QWidget* parent = nullptr);

  void setOnRemove(std::function<void()> onRemove, const QString& removeLabel);
  GlassIconButton* removeButton() const { return remove_; }

 private:
  GlassIconButton* remove_ = nullptr;
};

}  // namespace halvoren
