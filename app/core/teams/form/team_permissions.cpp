#include "app/core/teams/form/team_permissions.h"

namespace halvoren {

bool holdsTeamPermission(const foundation::AsyncValue<QSet<QString>>& permissions,
                         const QString& permission) {
  if (permissions.isLoading() || permissions.hasError() || !permissions.hasValue()) return false;
  return permissions.valueOrNull()->contains(permission);
}

bool canManageTeamMembers(const TeamPermissions& names, std::optional<qint64> currentUserId,
                          const QList<qint64>& leaderUserIds, const QSet<QString>& permissions,
                          const QList<qint64>& responsibleUserIds) {
  if (!permissions.contains(names.memberManage)) return false;
  if (permissions.contains(names.manage)) return true;
  if (!currentUserId) return false;
  return leaderUserIds.contains(*currentUserId) || responsibleUserIds.contains(*currentUserId);
}

}  // namespace halvoren
