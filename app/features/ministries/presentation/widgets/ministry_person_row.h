// MinistryPersonRow: one person of a ministry's people card or members list: the team person row
// (app/core/teams/people) and, when both an action and its icon are given, a compact icon button at the end
// (20 px muted icon over a round ink, at least 44 × 44, tooltip the action's label). A long press (right
// click on the desktop) runs the action.
//
//   auto* row = new MinistryPersonRow({.name = u"Anna Petrova"_s, .subtitle = u"Ministry leader"_s, .userId = 7});
//   row->setOnTap([=] { openPerson(7); });
//   row->setAction([=] { confirmRemove(7); }, Icons::minusCircle, u"Remove"_s);
//
// The row is 60 px high; the action button carries the row's object name + "-action". UI thread only.
#pragma once

#include "app/core/teams/people/team_person_row.h"

#include <functional>
#include <optional>

namespace halvoren {

using MinistryPersonFace = TeamPersonFace;

class MinistryPersonRow : public TeamPersonRow {
  Q_OBJECT

 public:
  explicit MinistryPersonRow(MinistryPersonFace face, QWidget* parent = nullptr);

  // Shows the end button and binds the long press; an empty action (or no icon) takes both away.
  void setAction(std::function<void()> onAction, std::optional<char32_t> actionIcon,
                 const QString& actionTooltip);
  TapTarget* actionButton() const { return action_; }

 private:
  TapTarget* action_ = nullptr;
};

}  // namespace halvoren
