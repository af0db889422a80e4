#include "app/features/groups/application/group_member_candidates_provider.h"

#include "app/core/api/api_providers.h"

#include "halvoren_api/api/group_core_api.h"
#include "halvoren_api/model/groups_models.h"

namespace halvoren {

namespace {

QCoro::Task<QList<GroupMemberCandidate>> loadCandidates(foundation::Ref ref, GroupCandidatesQuery key) {
  auto api = std::make_shared<api::GroupCoreApi>(ref.watch(apiClientProvider));
  const QString trimmed = key.query.trimmed();
  // Named, not a temporary of the awaited call: GCC 12 mishandles such temporaries in coroutines.
  std::optional<QString> query;
  if (!trimmed.isEmpty()) query = trimmed;
  const auto reply = co_await api->listGroupMemberCandidates(key.groupId, std::move(query));
  QList<GroupMemberCandidate> candidates;
  if (!reply.data) co_return candidates;
  candidates.reserve(reply.data->data.size());
  for (const api::GroupMemberCandidateResponse& item : reply.data->data)
    candidates.append(GroupMemberCandidate::fromResponse(item));
  co_return candidates;
}

}  // namespace

const foundation::FutureFamily<QList<GroupMemberCandidate>, GroupCandidatesQuery>
    groupMemberCandidatesProvider =
        foundation::FutureFamily<QList<GroupMemberCandidate>, GroupCandidatesQuery>::autoDispose(
            QStringLiteral("groupMemberCandidatesProvider"), loadCandidates);

}  // namespace halvoren
