// The providers a group's page and its sub-screens watch, one per group id:
// - groupByIdProvider: the group, from the cache of the active workspace when it holds it (no request), else
//   from the server; later cache changes do not update it, an invalidation does;
// - groupRosterProvider: the group's members in the server's order;
// - groupResponsiblesProvider: the people responsible for the group.
//
//   scope_.watch(groupRosterProvider(groupId), [this](const AsyncValue<QList<GroupMember>>& v) { show(v); });
//   container.invalidate(groupRosterProvider(groupId));        // pull to refresh
//
// Failures are the providers' errors (a GroupsException for a refused or failed request). Auto-dispose; UI
// thread only.
#pragma once

#include "app/features/groups/domain/group_member.h"
#include "app/features/groups/domain/group_responsible.h"
#include "app/features/groups/domain/small_group.h"

#include "foundation/di/family.h"
#include "foundation/di/future_provider.h"

#include <QtCore/QList>

namespace halvoren {

extern const foundation::FutureFamily<SmallGroup, qint64> groupByIdProvider;
extern const foundation::FutureFamily<QList<GroupMember>, qint64> groupRosterProvider;
extern const foundation::FutureFamily<QList<GroupResponsible>, qint64> groupResponsiblesProvider;

}  // namespace halvoren
