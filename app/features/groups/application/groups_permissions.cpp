#include "app/features/groups/application/groups_permissions.h"

#include "app/features/membership/application/my_workspaces_providers.h"

namespace halvoren {

const foundation::Provider<bool> canManageGroupsProvider = foundation::Provider<bool>::autoDispose(
    QStringLiteral("canManageGroupsProvider"), [](foundation::Ref& ref) {
      const foundation::AsyncValue<QSet<QString>> permissions = ref.watch(myWorkspacePermissionsProvider);
      if (permissions.isLoading() || permissions.hasError() || !permissions.hasValue()) return false;
      return permissions.valueOrNull()->contains(QString::fromUtf16(kGroupsManagePermission));
    });

bool canManageGroupMembers(std::optional<qint64> currentUserId, const QList<qint64>& leaderUserIds,
                           const QSet<QString>& permissions, const QList<qint64>& responsibleUserIds) {
  if (!permissions.contains(QString::fromUtf16(kGroupMembersManagePermission))) return false;
  if (permissions.contains(QString::fromUtf16(kGroupsManagePermission))) return true;
  if (!currentUserId) return false;
  return leaderUserIds.contains(*currentUserId) || responsibleUserIds.contains(*currentUserId);
}

}  // namespace halvoren
