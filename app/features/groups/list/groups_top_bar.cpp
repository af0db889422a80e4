#include "app/features/groups/list/groups_top_bar.h"

#include "app/core/ui/glass/glass_icon_button.h"
#include "app/features/groups/list/groups_filter_button.h"
#include "app/features/groups/list/groups_list_glyphs.h"
#include "app/l10n/groups_list_strings.h"

namespace halvoren {

GroupsTopBar::GroupsTopBar(QString title, QWidget* parent)
    : HalvorenTopBar(std::move(title), parent), filter_(new GroupsFilterButton(this)) {
  setObjectName(QStringLiteral("groups-top-bar"));
  setLeading(filter_);
}

void GroupsTopBar::setActiveFilterCount(int count) { filter_->setCount(count); }

void GroupsTopBar::setOnFilter(std::function<void()> onFilter) { filter_->setOnTap(std::move(onFilter)); }

void GroupsTopBar::setOnCreate(std::function<void()> onCreate) {
  if (!onCreate) {
    if (create_) {
      setTrailing(nullptr);
      create_ = nullptr;
    }
    return;
  }
  if (!create_) {
    create_ =
        new GlassIconButton(GroupsListGlyphs::plus, GroupsListStrings::of(this).groupsListCreateGroup());
    create_->setObjectName(QStringLiteral("groups-create-button"));
    setTrailing(create_);
  }
  create_->setOnTap(std::move(onCreate));
}

}  // namespace halvoren
