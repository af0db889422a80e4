// groupMemberCandidatesProvider: the workspace members who may be added to a group, for the add-members
// picker, keyed by the group and the query exactly as typed (trimmed inside: a blank query sends none).
//
//   scope_.watch(groupMemberCandidatesProvider({groupId, query}), [this](const auto& v) { show(v); });
//
// At most 50, in the server's order. A failure is the HTTP client's own exception, not mapped. Auto-dispose; UI
// thread only.
#pragma once

#include "app/features/groups/domain/group_member_candidate.h"

#include "foundation/di/family.h"
#include "foundation/di/future_provider.h"

#include <QtCore/QHashFunctions>
#include <QtCore/QList>
#include <QtCore/QString>

namespace halvoren {

struct GroupCandidatesQuery {
  qint64 groupId = 0;
  QString query;
  bool operator==(const GroupCandidatesQuery&) const = default;
};
inline size_t qHash(const GroupCandidatesQuery& key, size_t seed = 0) {
  return qHashMulti(seed, key.groupId, key.query);
}

extern const foundation::FutureFamily<QList<GroupMemberCandidate>, GroupCandidatesQuery>
    groupMemberCandidatesProvider;

}  // namespace halvoren
