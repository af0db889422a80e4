#include "app/features/groups/application/group_member_management.h"

#include "app/features/groups/application/group_chats_refresh.h"
#include "app/features/groups/application/group_detail_providers.h"
#include "app/features/groups/application/groups_list_controller.h"
#include "app/features/groups/data/groups_repository.h"

#include "foundation/di/provider_container.h"

namespace halvoren {

void invalidateGroupPeopleAndChats(foundation::ProviderContainer& container, qint64 groupId) {
  container.invalidate(groupRosterProvider(groupId));
  bumpGroupChats(container, groupId);
  container.invalidate(groupsListControllerProvider);
}

QCoro::Task<std::optional<GroupsException>> GroupMemberManager::removeMember(qint64 groupId, qint64 userId) {
  foundation::ProviderContainer* container = container_;
  std::shared_ptr<GroupsRepository> repository = container->read(groupsRepositoryProvider);
  try {
    co_await repository->removeMember(groupId, userId);
  } catch (const GroupsException& refused) {
    co_return refused;
  }
  invalidateGroupPeopleAndChats(*container, groupId);
  co_return std::nullopt;
}

QCoro::Task<AddMembersOutcome> GroupMemberManager::addMembers(qint64 groupId, QList<qint64> userIds) {
  foundation::ProviderContainer* container = container_;
  std::shared_ptr<GroupsRepository> repository = container->read(groupsRepositoryProvider);
  QList<qint64> added;
  try {
    added = co_await repository->addMembers(groupId, std::move(userIds));
  } catch (const GroupsException& refused) {
    co_return AddMembersOutcome{{}, refused};
  }
  invalidateGroupPeopleAndChats(*container, groupId);
  co_return AddMembersOutcome{std::move(added), std::nullopt};
}

const foundation::Provider<std::shared_ptr<GroupMemberManager>> groupMemberManagerProvider =
    foundation::Provider<std::shared_ptr<GroupMemberManager>>::autoDispose(
        QStringLiteral("groupMemberManagerProvider"),
        [](foundation::Ref& ref) { return std::make_shared<GroupMemberManager>(&ref.container()); });

}  // namespace halvoren
