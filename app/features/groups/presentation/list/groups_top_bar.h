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
//   bar->setTabs({strings.list(), strings.map()}, 0, [this](int index) { selectTab(index); });
//   bar->setTabIndex(1);
//
// The lower row (44 px, the List/Map toggle across the width, 16 px from the sides) shows only once
// setTabs is called. Keys: "groups-top-bar", "groups-filter-button", "groups-create-button",
// "groups-tab-toggle". UI thread only.
#pragma once

#include "app/core/teams/panes/team_top_bar.h"

#include <QtCore/QStringList>

#include <functional>
#include <optional>

namespace halvoren {

class GroupsFilterButton;
class GroupsViewToggle;

class GroupsTopBar : public TeamTopBar {
  Q_OBJECT

 public:
  explicit GroupsTopBar(QString title, QWidget* parent = nullptr);

  void setActiveFilterCount(int count);
  void setOnFilter(std::function<void()> onFilter);

  // Shows the lower row with one toggle segment per label; `onChange` gets the tapped segment's index, also
  // for the chosen one. A second call replaces the labels, the index and the callback.
  void setTabs(QStringList labels, int index, std::function<void(int)> onChange);
  // Moves the chosen segment without calling the callback; no effect before setTabs.
  void setTabIndex(int index);

  static constexpr int kTabRowHeight = 44;

  GroupsFilterButton* filterButton() const { return filter_; }
  // None until setTabs.
  GroupsViewToggle* tabToggle() const { return toggle_; }

 protected:
  QString createLabel() const override;

 private:
  GroupsFilterButton* filter_;
  GroupsViewToggle* toggle_ = nullptr;
  std::function<void(int)> onTab_;
};

}  // namespace halvoren
