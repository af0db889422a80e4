// GroupsListScreen: the action menu of an own group's row (pin or unpin) and the pin's toggle. The pages and
// render are in groups_list_screen.cpp.
#include "app/core/teams/panes/team_list_frame.h"
#include "app/core/ui/list/list_key_focus.h"
#include "app/core/ui/list/list_swipe.h"
#include "app/core/ui/menus/action_menu.h"
#include "app/features/groups/presentation/list/group_list_rows.h"
#include "app/features/groups/presentation/list/group_pin.h"
#include "app/features/groups/presentation/list/groups_list_screen_impl.h"
#include "app/l10n/groups_list_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

void GroupsListScreen::Impl::showActionMenu(const QString& key, const ActionMenuAnchor& at) {
  const GroupListRows::Row* row = ownRows_->rowOfKey(key);
  if (!row || !row->pinAction) return;
  const SmallGroupPtr group = ownById_.value(row->data.id);
  if (!group) return;
  ownKeys_->setKey(key);
  swipe_->close();
  const GroupsListStrings s = GroupsListStrings::of(q);
  QPointer<GroupsListScreen> self(q);
  openTeamPinMenu(q, at, u"group"_s, group->isPinned,
                  group->isPinned ? s.groupsListUnpin() : s.groupsListPin(), [self, group] {
                    if (self) self->impl_->togglePin(group);
                  });
}

void GroupsListScreen::Impl::togglePin(const SmallGroupPtr& group) {
  foundation::spawn(toggleGroupPin(QPointer<QWidget>(q), &scope.container(), group), kGroupsListArea);
}

}  // namespace halvoren
