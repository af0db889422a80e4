#include "app/features/groups/application/groups_permissions.h"

#include "app/core/teams/form/team_permissions.h"
#include "app/features/membership/application/my_workspaces_providers.h"

namespace halvoren {

namespace {

TeamPermissions groupsPermissions() {
  return {QString::fromUtf16(kGroupsManagePermission), QString::fromUtf16(kGroupMembersManagePermission)};
}

}  // namespace

const foundation::Provider<bool> canManageGroupsProvider = foundation::Provider<bool>::autoDispose(
    QStringLiteral("canManageGroupsProvider"), [](foundation::Ref& ref) {
      return holdsTeamPermission(ref.watch(myWorkspacePermissionsProvider), groupsPermissions().manage);
    });

bool canManageGroupMembers(std::optional<qint64> currentUserId, const QList<qint64>& leaderUserIds,
                           const QSet<QString>& permissions, const QList<qint64>& responsibleUserIds) {
  return canManageTeamMembers(groupsPermissions(), currentUserId, leaderUserIds, permissions,
                              responsibleUserIds);
}

}  // namespace halvoren
