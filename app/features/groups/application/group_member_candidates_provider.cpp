#include "app/features/groups/application/group_member_candidates_provider.h"

#include "app/core/api/api_providers.h"

#include "halvoren_api/api/group_core_api.h"
#include "halvoren_api/model/groups_models.h"

namespace halvoren {

namespace {

QCoro::Task<QList<GroupMemberCandidate>> loadCandidates(foundation::Ref ref, GroupCandidatesQuery key) {
  auto api = std::make_shared<api::GroupCoreApi>(ref.watch(apiClientProvider));
  // Named, not a temporary of the awaited call: GCC 12 mishandles such temporaries in coroutines.
  std::optional<QString> query = teamCandidatesQueryText(key.query);
  const auto reply = co_await api->listGroupMemberCandidates(key.teamId, std::move(query));
  co_return teamCandidatesOf(reply);
}

}  // namespace

const foundation::FutureFamily<QList<GroupMemberCandidate>, GroupCandidatesQuery>
    groupMemberCandidatesProvider =
        foundation::FutureFamily<QList<GroupMemberCandidate>, GroupCandidatesQuery>::autoDispose(
            QStringLiteral("groupMemberCandidatesProvider"), loadCandidates);

}  // namespace halvoren
