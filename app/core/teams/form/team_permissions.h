// The permission rules both team features apply, given the two permissions a feature names:
// - holdsTeamPermission: the workspace's permissions hold `permission` (false while they load or when they
//   failed); the lists offer creating and managing teams by the feature's manage permission;
// - canManageTeamMembers: members are managed with the member permission, and for a team the viewer neither
//   leads nor is responsible for, also the manage permission.
//
//   const TeamPermissions kGroups{u"groups:group:manage"_s, u"groups:member:manage"_s};
//   bool manage = canManageTeamMembers(kGroups, userId, group.leaderUserIds, permissions, group.responsibleUserIds);
//
// Pure; any thread.
#pragma once

#include "foundation/reactive/async_value.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct TeamPermissions {
  QString manage;
  QString memberManage;
};

bool holdsTeamPermission(const foundation::AsyncValue<QSet<QString>>& permissions, const QString& permission);

bool canManageTeamMembers(const TeamPermissions& names, std::optional<qint64> currentUserId,
                          const QList<qint64>& leaderUserIds, const QSet<QString>& permissions,
                          const QList<qint64>& responsibleUserIds);

}  // namespace halvoren
