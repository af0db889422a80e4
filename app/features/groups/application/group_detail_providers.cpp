#include "app/features/groups/application/group_detail_providers.h"

#include "app/core/teams/panes/team_item_loader.h"
#include "app/features/groups/data/groups_repository.h"

namespace halvoren {

namespace {

// The group in the cached list of the workspace's groups.
QCoro::Task<std::optional<SmallGroup>> cachedGroup(std::shared_ptr<GroupsRepository> repository,
                                                   QString workspaceId, qint64 groupId) {
  const QList<SmallGroup> cached = co_await repository->watch(std::move(workspaceId)).first();
  for (const SmallGroup& group : cached) {
    if (group.id == groupId) co_return group;
  }
  co_return std::nullopt;
}

QCoro::Task<SmallGroup> loadGroupById(foundation::Ref ref, qint64 groupId) {
  std::shared_ptr<GroupsRepository> repository = ref.watch(groupsRepositoryProvider);
  auto load = loadTeamItem<SmallGroup>(
      teamCacheWorkspace(ref),
      [repository, groupId](QString workspaceId) {
        return cachedGroup(repository, std::move(workspaceId), groupId);
      },
      [repository, groupId] { return repository->getGroup(groupId); });
  co_return co_await std::move(load);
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
