// GroupsTopBar: the top bar of the groups list: "Small groups" with an optional subtitle (the offline state,
// or "All church groups" in the directory), the filter button with its count in the leading slot and, for
// those who may manage groups, "Create group" in the trailing slot (an empty 44 px square otherwise, so the
// title stays centred).
//
//   auto* bar = new GroupsTopBar(strings.groupsListTitle(), this);
//   bar->setActiveFilterCount(selection.activeCount());
//   bar->setOnFilter([this] { openFilterSheet(); });
//   bar->setOnCreate(canManage ? std::function<void()>([this] { compose(); }) : nullptr);
//
// The List/Map row under the bar comes with the directory map; until then the bar has no lower row.
// Keys: "groups-top-bar", "groups-filter-button", "groups-create-button". UI thread only.
#pragma once

#include "app/core/ui/toolbars/halvoren_top_bar.h"

#include <functional>
#include <optional>

namespace halvoren {

class GlassIconButton;
class GroupsFilterButton;

class GroupsTopBar : public HalvorenTopBar {
  Q_OBJECT

 public:
  explicit GroupsTopBar(QString title, QWidget* parent = nullptr);

  void setActiveFilterCount(int count);
  void setOnFilter(std::function<void()> onFilter);
  // None: no create button.
  void setOnCreate(std::function<void()> onCreate);

  GroupsFilterButton* filterButton() const { return filter_; }
  GlassIconButton* createButton() const { return create_; }

 private:
  GroupsFilterButton* filter_;
  GlassIconButton* create_ = nullptr;
};

}  // namespace halvoren
