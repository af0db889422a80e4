#include "app/features/ministries/application/ministry_providers.h"

#include "app/core/api/api_providers.h"
#include "app/core/auth/auth_state_controller.h"
#include "app/core/teams/form/team_permissions.h"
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

QCoro::Task<std::optional<Ministry>> cachedMinistry(std::shared_ptr<MinistriesRepository> repository,
                                                    QString workspaceId, qint64 ministryId) {
  std::optional<Ministry> cached;
  try {
    cached = co_await repository->getCached(std::move(workspaceId), ministryId);
  } catch (...) {
    // An unreadable row is no answer: the server has the ministry.
    co_return std::nullopt;
  }
  co_return cached;
}

QCoro::Task<Ministry> loadMinistryById(foundation::Ref ref, qint64 ministryId) {
  const AuthState session = ref.read(authStateControllerProvider);
  std::shared_ptr<MinistriesRepository> repository = ref.watch(ministriesRepositoryProvider);
  if (session.kind() == AuthState::Kind::Authenticated && !session.workspaceId().isEmpty()) {
    std::optional<Ministry> cached = co_await cachedMinistry(repository, session.workspaceId(), ministryId);
    if (cached) co_return std::move(*cached);
  }
  co_return co_await repository->getMinistry(ministryId);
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
  const QString trimmed = key.query.trimmed();
  // Named, not a temporary of the awaited call: GCC 12 mishandles such temporaries in coroutines.
  std::optional<QString> query;
  if (!trimmed.isEmpty()) query = trimmed;
  const auto reply = co_await api->listMinistryMemberCandidates(key.ministryId, std::move(query));
  QList<MinistryMemberCandidate> candidates;
  if (!reply.data) co_return candidates;
  candidates.reserve(reply.data->data.size());
  for (const api::MinistryMemberCandidateResponse& item : reply.data->data)
    candidates.append(MinistryMemberCandidate::fromResponse(item));
  co_return candidates;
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
