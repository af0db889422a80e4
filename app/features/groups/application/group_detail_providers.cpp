#include "app/features/groups/application/group_detail_providers.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/features/groups/data/groups_repository.h"

namespace halvoren {

namespace {

QCoro::Task<std::optional<SmallGroup>> cachedGroup(std::shared_ptr<GroupsRepository> repository,
                                                   QString workspaceId, qint64 groupId) {
  QList<SmallGroup> cached;
  try {
    cached = co_await repository->watch(std::move(workspaceId)).first();
  } catch (...) {
    // An unreadable cache is no answer: the server has the group.
    co_return std::nullopt;
  }
  for (const SmallGroup& group : cached) {
    if (group.id == groupId) co_return group;
  }
  co_return std::nullopt;
}

QCoro::Task<SmallGroup> loadGroupById(foundation::Ref ref, qint64 groupId) {
  const AuthState session = ref.read(authStateControllerProvider);
  std::shared_ptr<GroupsRepository> repository = ref.watch(groupsRepositoryProvider);
  if (session.kind() == AuthState::Kind::Authenticated && !session.workspaceId().isEmpty()) {
    std::optional<SmallGroup> cached = co_await cachedGroup(repository, session.workspaceId(), groupId);
    if (cached) co_return std::move(*cached);
  }
  co_return co_await repository->getGroup(groupId);
}

QCoro::Task<QList<GroupMember>> loadRoster(foundation::Ref ref, qint64 groupId) {
  std::shared_ptr<GroupsRepository> repository = ref.watch(groupsRepositoryProvider);
  co_return co_await repository->listMembers(groupId);
}

QCoro::Task<QList<GroupResponsible>> loadResponsibles(foundation::Ref ref, qint64 groupId) {
  std::shared_ptr<GroupsRepository> repository = ref.watch(groupsRepositoryProvider);
  co_return co_await repository->listResponsibles(groupId);
}

}  // namespace

const foundation::FutureFamily<SmallGroup, qint64> groupByIdProvider =
    foundation::FutureFamily<SmallGroup, qint64>::autoDispose(QStringLiteral("groupByIdProvider"),
                                                              loadGroupById);

const foundation::FutureFamily<QList<GroupMember>, qint64> groupRosterProvider =
    foundation::FutureFamily<QList<GroupMember>, qint64>::autoDispose(QStringLiteral("groupRosterProvider"),
                                                                      loadRoster);

const foundation::FutureFamily<QList<GroupResponsible>, qint64> groupResponsiblesProvider =
    foundation::FutureFamily<QList<GroupResponsible>, qint64>::autoDispose(
        QStringLiteral("groupResponsiblesProvider"), loadResponsibles);

}  // namespace halvoren
