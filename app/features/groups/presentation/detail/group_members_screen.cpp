#include "app/features/groups/presentation/detail/group_members_screen.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/features/contacts/application/person_profile_opener.h"
#include "app/features/groups/application/group_detail_providers.h"
#include "app/features/groups/application/group_member_management.h"
#include "app/features/groups/application/groups_permissions.h"
#include "app/features/groups/presentation/detail/group_detail_glyphs.h"
#include "app/features/groups/presentation/detail/group_detail_rules.h"
#include "app/features/groups/presentation/detail/group_member_rows.h"
#include "app/features/membership/application/my_workspaces_providers.h"
#include "app/l10n/groups_detail_strings.h"

#include <QtWidgets/QStackedWidget>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QCoro::Task<TeamRefusalText> removeGroupMember(foundation::ProviderContainer* container, qint64 groupId,
                                               qint64 userId) {
  auto manager = container->read(groupMemberManagerProvider);
  const std::optional<GroupsException> failure = co_await manager->removeMember(groupId, userId);
  co_return teamRefusalText(failure, [](const QWidget* w, const GroupsException& refused) {
    return groupRemoveFailureText(GroupsDetailStrings::of(w), refused);
  });
}

QString groupMemberShownName(const QWidget* w, const GroupMember& member) {
  return groupPersonShownName(GroupsDetailStrings::of(w), member.displayName());
}

TeamMembersPort groupMembersPort(const SmallGroupPtr& group) {
  return TeamMembersPort{.keyPrefix = u"group-members"_s,
                         .removeConfirmKey = u"group-member-remove-confirm"_s,
                         .area = u"[GroupMembers]"_s,
                         .roster = &groupRosterProvider,
                         .permissions = &myWorkspacePermissionsProvider,
                         .mayManage =
                             [group](std::optional<qint64> userId, const QSet<QString>& codes) {
                               return canManageGroupMembers(userId, group->leaderUserIds, codes,
                                                            group->responsibleUserIds);
                             },
                         .texts =
                             [](const QWidget* w) {
                               const GroupsDetailStrings s = GroupsDetailStrings::of(w);
                               return TeamMembersTexts{.title = s.groupDetailMembers(),
                                                       .addMembers = s.groupDetailAddMembers(),
                                                       .loadFailed = s.groupDetailLoadFailed(),
                                                       .retry = s.groupDetailRetry(),
                                                       .cancel = s.groupDetailCancel(),
                                                       .removeTitle = s.groupDetailRemoveTitle(),
                                                       .remove = s.groupDetailRemove(),
                                                       .removed = s.groupDetailMemberRemoved()};
                             },
                         .shownName = groupMemberShownName,
                         .removeText =
                             [](const QWidget* w, const QString& name) {
                               return GroupsDetailStrings::of(w).groupDetailRemoveText(name);
                             },
                         .remove = removeGroupMember,
                         .addGlyph = GroupDetailGlyphs::addPerson,
                         .removeGlyph = GroupDetailGlyphs::removePerson,
                         .addPath = [](qint64 id) { return AppRoutes::groupMembersAddPath(id); },
                         .addExtra = std::any(group),
                         .failureWhileReloading = true};
}

}  // namespace

GroupMembersScreen::GroupMembersScreen(foundation::ProviderContainer& container, SmallGroupPtr group,
                                       QWidget* parent)
    : TeamMembersScreen(container, group->id, groupMembersPort(group), parent),
      rows_(std::make_unique<GroupMemberRows>()) {
  list_ = new VirtualListView(stack());
  list_->setObjectName(u"group-members-list"_s);
  list_->setPadding(QMarginsF(0, 8, 0, 24));
  list_->setModel(rows_.get());
  connect(list_, &VirtualListView::rowClicked, this,
          [this](const QString& key, const QString& part) { rowClicked(key, part); });
  connect(list_, &VirtualListView::rowContextMenuRequested, this,
          [this](const QString& key, const QString&, QPoint) { rowMenu(key); });
  setBody(list_);
  start();
}

GroupMembersScreen::~GroupMembersScreen() {
  // The list goes with the screen's children; it must not paint a model that is already gone.
  list_->setModel(nullptr);
}

void GroupMembersScreen::showMembers(const QList<TeamMember>& members, bool viewerMayManage) {
  rows_->setMembers(members, viewerMayManage);
}

void GroupMembersScreen::rowClicked(const QString& key, const QString& part) {
  const GroupMember* member = rows_->memberOfKey(key);
  if (!member) return;
  if (part == GroupMemberRows::removeKeyOf(member->userId) && rows_->removable(*member)) {
    askToRemove(*member);
    return;
  }
  const GroupsDetailStrings s = GroupsDetailStrings::of(this);
  personProfileOpener(scope().container(), this,
                      PersonRef{.userId = member->userId,
                                .displayName = groupPersonShownName(s, member->displayName()),
                                .username = member->username,
                                .avatarUrl = member->avatarUrl,
                                .subtitle = groupMemberSubtitle(s, *member)})();
}

void GroupMembersScreen::rowMenu(const QString& key) {
  const GroupMember* member = rows_->memberOfKey(key);
  if (member && rows_->removable(*member)) askToRemove(*member);
}

}  // namespace halvoren
