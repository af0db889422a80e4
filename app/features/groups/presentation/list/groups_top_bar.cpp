#include "app/features/groups/presentation/list/groups_top_bar.h"

#include "app/features/groups/presentation/list/groups_filter_button.h"
#include "app/features/groups/presentation/list/groups_view_toggle.h"
#include "app/l10n/groups_list_strings.h"

#include <QtWidgets/QHBoxLayout>

namespace halvoren {

GroupsTopBar::GroupsTopBar(QString title, QWidget* parent)
    : TeamTopBar(std::move(title), QStringLiteral("groups"), parent), filter_(new GroupsFilterButton(this)) {
  setLeading(filter_);
}

void GroupsTopBar::setActiveFilterCount(int count) { filter_->setCount(count); }

void GroupsTopBar::setOnFilter(std::function<void()> onFilter) { filter_->setOnTap(std::move(onFilter)); }

QString GroupsTopBar::createLabel() const { return GroupsListStrings::of(this).groupsListCreateGroup(); }

void GroupsTopBar::setTabs(QStringList labels, int index, std::function<void(int)> onChange) {
  onTab_ = std::move(onChange);
  auto* row = new QWidget;
  row->setFixedHeight(kTabRowHeight);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(16, 0, 16, kTabRowHeight - GroupsViewToggle::kHeight);
  // The old row (and its toggle) goes with setBottom; the callback is the bar's so the toggle never outlives it.
  toggle_ = new GroupsViewToggle(
      std::move(labels), index,
      [this](int tapped) {
        if (onTab_) onTab_(tapped);
      },
      row);
  toggle_->setObjectName(QStringLiteral("groups-tab-toggle"));
  layout->addWidget(toggle_);
  setBottom(row);
}

void GroupsTopBar::setTabIndex(int index) {
  if (toggle_) toggle_->setSelectedIndex(index);
}

}  // namespace halvoren
