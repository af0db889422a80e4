// Who may manage groups and a group's members:
// - canManageGroupsProvider: the viewer holds "groups:group:manage" in the active workspace (false while the
//   permissions load or when they failed); the groups list offers creating and managing groups by it;
// - canManageGroupMembers: members are managed with "groups:member:manage", and for a group the viewer neither
//   leads nor is responsible for, also "groups:group:manage".
//
//   bool manage = canManageGroupMembers(userId, group.leaderUserIds, permissions, group.responsibleUserIds);
//
// Auto-dispose; UI thread only (the function is pure).
#pragma once

#include "foundation/di/provider.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

inline constexpr char16_t kGroupsManagePermission[] = u"groups:group:manage";
inline constexpr char16_t kGroupMembersManagePermission[] = u"groups:member:manage";

extern const foundation::Provider<bool> canManageGroupsProvider;

bool canManageGroupMembers(std::optional<qint64> currentUserId, const QList<qint64>& leaderUserIds,
                           const QSet<QString>& permissions, const QList<qint64>& responsibleUserIds);

}  // namespace halvoren
