// groupMemberCandidatesProvider: the workspace members who may be added to a group, for the add-members
// picker, keyed by the group and the query exactly as typed (trimmed inside: a blank query sends none).
//
//   scope_.watch(groupMemberCandidatesProvider({groupId, query}), [this](const auto& v) { show(v); });
//
// At most 50, in the server's order. A failure is the HTTP client's own exception, not mapped. Auto-dispose; UI
// thread only.
#pragma once

#include "app/core/teams/people/model/team_candidates_search.h"
#include "app/features/groups/domain/group_member_candidate.h"

#include "foundation/di/family.h"
#include "foundation/di/future_provider.h"

#include <QtCore/QList>

namespace halvoren {

using GroupCandidatesQuery = TeamCandidatesQuery;

extern const foundation::FutureFamily<QList<GroupMemberCandidate>, GroupCandidatesQuery>
    groupMemberCandidatesProvider;

}  // namespace halvoren
