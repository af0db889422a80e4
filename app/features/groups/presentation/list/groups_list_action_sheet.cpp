// GroupsListScreen: the action sheet of an own group's row (pin or unpin) and the pin's toggle. The pages and
// render are in groups_list_screen.cpp.
#include "app/core/teams/panes/team_list_frame.h"
#include "app/core/ui/list/list_swipe.h"
#include "app/features/groups/presentation/list/group_list_rows.h"
#include "app/features/groups/presentation/list/group_pin.h"
#include "app/features/groups/presentation/list/groups_list_screen_impl.h"
#include "app/l10n/groups_list_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

void GroupsListScreen::Impl::showActionSheet(const QString& key) {
  const GroupListRows::Row* row = ownRows_->rowOfKey(key);
  if (!row || !row->pinAction) return;
  const SmallGroupPtr group = ownById_.value(row->data.id);
  if (!group) return;
  swipe_->close();
  const GroupsListStrings s = GroupsListStrings::of(q);
  const QString actionLabel = group->isPinned ? s.groupsListUnpin() : s.groupsListPin();
  const QString cancel = s.groupsListCancel();
  QPointer<GroupsListScreen> self(q);
  const auto content = [actionLabel, cancel](QWidget* sheet) {
    return teamPinSheetContent(sheet, u"group"_s, actionLabel, cancel, kGroupsListInset);
  };
  foundation::spawn(
      [](QPointer<GroupsListScreen> screen, std::function<QWidget*(QWidget*)> build, QString title,
         SmallGroupPtr target) -> QCoro::Task<> {
        auto sheet = showHalvorenSheet<bool>(screen, std::move(build), std::move(title));
        const std::optional<bool> chosen = co_await std::move(sheet);
        if (!chosen || !screen) co_return;
        screen->impl_->togglePin(target);
      }(self, content, group->name, group),
      kGroupsListArea);
}

void GroupsListScreen::Impl::togglePin(const SmallGroupPtr& group) {
  foundation::spawn(toggleGroupPin(QPointer<QWidget>(q), &scope.container(), group), kGroupsListArea);
}

}  // namespace halvoren
