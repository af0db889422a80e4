// The providers a ministry's page and its sub-screens watch, one per ministry id (or id and query):
// - ministryByIdProvider: the ministry, from the table of the active workspace when it holds it (no request),
//   else from the server (a refusal or a request without reply is its MinistriesException); later table
//   changes do not update it, an invalidation does;
// - ministryRosterProvider: the ministry's members in the server's order;
// - ministryResponsiblesProvider: the people responsible for it;
// - ministryMemberCandidatesProvider: workspace members who may be added, for the query exactly as typed
//   (trimmed inside: a blank query sends none; "  " and "" are two instances asking the same); at most 50, in
//   the server's order; a failure is the HTTP client's own exception, not mapped.
// And who may manage ministries:
// - canManageMinistriesProvider: the viewer holds "ministry:ministry:manage" in the active workspace (false
//   while the permissions load or when they failed);
// - canManageMinistryMembers: members are managed with "ministry:member:manage", and for a ministry the viewer
//   neither leads nor is responsible for, also "ministry:ministry:manage".
//
//   scope_.watch(ministryRosterProvider(id), [this](const AsyncValue<QList<MinistryMember>>& v) { show(v); });
//   container.invalidate(ministryRosterProvider(id));        // pull to refresh
//
// Auto-dispose; UI thread only (the function is pure).
#pragma once

#include "app/core/teams/people/model/team_candidates_search.h"
#include "app/features/ministries/domain/ministry.h"
#include "app/features/ministries/domain/ministry_people.h"

#include "foundation/di/family.h"
#include "foundation/di/future_provider.h"
#include "foundation/di/provider.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

inline constexpr char16_t kMinistriesManagePermission[] = u"ministry:ministry:manage";
inline constexpr char16_t kMinistryMembersManagePermission[] = u"ministry:member:manage";

using MinistryCandidatesQuery = TeamCandidatesQuery;

extern const foundation::FutureFamily<Ministry, qint64> ministryByIdProvider;
extern const foundation::FutureFamily<QList<MinistryMember>, qint64> ministryRosterProvider;
extern const foundation::FutureFamily<QList<MinistryResponsible>, qint64> ministryResponsiblesProvider;
extern const foundation::FutureFamily<QList<MinistryMemberCandidate>, MinistryCandidatesQuery>
    ministryMemberCandidatesProvider;

extern const foundation::Provider<bool> canManageMinistriesProvider;

bool canManageMinistryMembers(std::optional<qint64> currentUserId, const QList<qint64>& leaderUserIds,
                              const QSet<QString>& permissions, const QList<qint64>& responsibleUserIds);

}  // namespace halvoren
