#include "app/features/ministries/application/ministry_providers.h"

#include "app/core/api/api_providers.h"
#include "app/core/teams/form/team_permissions.h"
#include "app/core/teams/panes/team_item_loader.h"
#include "app/features/membership/application/my_workspaces_providers.h"
#include "app/features/ministries/data/ministries_repository.h"

#include "halvoren_api/api/ministry_core_api.h"
#include "halvoren_api/model/ministries_models.h"

namespace halvoren {

namespace {

TeamPermissions ministriesPermissions() {
  return {QString::fromUtf16(kMinistriesManagePermission),
          QString::fromUtf16(kMinistryMembersManagePermission)};
}

QCoro::Task<Ministry> loadMinistryById(foundation::Ref ref, qint64 ministryId) {
  std::shared_ptr<MinistriesRepository> repository = ref.watch(ministriesRepositoryProvider);
  auto load = loadTeamItem<Ministry>(
      teamCacheWorkspace(ref),
      [repository, ministryId](QString workspaceId) {
        return repository->getCached(std::move(workspaceId), ministryId);
      },
      [repository, ministryId] { return repository->getMinistry(ministryId); });
  co_return co_await std::move(load);
}

QCoro::Task<QList<MinistryMember>> loadRoster(foundation::Ref ref, qint64 ministryId) {
  std::shared_ptr<MinistriesRepository> repository = ref.watch(ministriesRepositoryProvider);
  co_return co_await repository->listMembers(ministryId);
}

QCoro::Task<QList<MinistryResponsible>> loadResponsibles(foundation::Ref ref, qint64 ministryId) {
  std::shared_ptr<MinistriesRepository> repository = ref.watch(ministriesRepositoryProvider);
  co_return co_await repository->listResponsibles(ministryId);
}

QCoro::Task<QList<MinistryMemberCandidate>> loadCandidates(foundation::Ref ref, MinistryCandidatesQuery key) {
  auto api = std::make_shared<api::MinistryCoreApi>(ref.watch(apiClientProvider));
  // Named, not a temporary of the awaited call: GCC 12 mishandles such temporaries in coroutines.
  std::optional<QString> query = teamCandidatesQueryText(key.query);
  const auto reply = co_await api->listMinistryMemberCandidates(key.teamId, std::move(query));
  co_return teamCandidatesOf(reply);
}

}  // namespace

const foundation::FutureFamily<Ministry, qint64> ministryByIdProvider =
    foundation::FutureFamily<Ministry, qint64>::autoDispose(QStringLiteral("ministryByIdProvider"),
                                                            loadMinistryById);

const foundation::FutureFamily<QList<MinistryMember>, qint64> ministryRosterProvider =
    foundation::FutureFamily<QList<MinistryMember>, qint64>::autoDispose(
        QStringLiteral("ministryRosterProvider"), loadRoster);

const foundation::FutureFamily<QList<MinistryResponsible>, qint64> ministryResponsiblesProvider =
    foundation::FutureFamily<QList<MinistryResponsible>, qint64>::autoDispose(
        QStringLiteral("ministryResponsiblesProvider"), loadResponsibles);

const foundation::FutureFamily<QList<MinistryMemberCandidate>, MinistryCandidatesQuery>
    ministryMemberCandidatesProvider =
        foundation::FutureFamily<QList<MinistryMemberCandidate>, MinistryCandidatesQuery>::autoDispose(
            QStringLiteral("ministryMemberCandidatesProvider"), loadCandidates);

const foundation::Provider<bool> canManageMinistriesProvider = foundation::Provider<bool>::autoDispose(
    QStringLiteral("canManageMinistriesProvider"), [](foundation::Ref& ref) {
      return holdsTeamPermission(ref.watch(myWorkspacePermissionsProvider), ministriesPermissions().manage);
    });

bool canManageMinistryMembers(std::optional<qint64> currentUserId, const QList<qint64>& leaderUserIds,
                              const QSet<QString>& permissions, const QList<qint64>& responsibleUserIds) {
  return canManageTeamMembers(ministriesPermissions(), currentUserId, leaderUserIds, permissions,
                              responsibleUserIds);
}

}  // namespace halvoren
