#include "app/features/groups/presentation/form/group_role_management.h"

#include "app/features/groups/application/group_detail_providers.h"
#include "app/features/groups/application/groups_list_controller.h"
#include "app/features/groups/data/groups_repository.h"

namespace halvoren {

using namespace Qt::StringLiterals;

GroupRoleManager::GroupRoleManager(foundation::ProviderContainer& container) : container_(&container) {}

void GroupRoleManager::changed(qint64 groupId) {
  container_->invalidate(groupRosterProvider(groupId));
  container_->invalidate(groupResponsiblesProvider(groupId));
  container_->invalidate(groupsListControllerProvider);
}

QCoro::Task<std::optional<GroupsException>> GroupRoleManager::addLeader(qint64 groupId, qint64 userId) {
  auto repository = container_->read(groupsRepositoryProvider);
  std::optional<GroupsException> refused;
  try {
    co_await repository->addLeader(groupId, userId);
  } catch (const GroupsException& e) {
    refused = e;
  }
  if (!refused) changed(groupId);
  co_return refused;
}

QCoro::Task<std::optional<GroupsException>> GroupRoleManager::removeLeader(qint64 groupId, qint64 userId) {
  auto repository = container_->read(groupsRepositoryProvider);
  std::optional<GroupsException> refused;
  try {
    co_await repository->removeLeader(groupId, userId);
  } catch (const GroupsException& e) {
    refused = e;
  }
  if (!refused) changed(groupId);
  co_return refused;
}

const foundation::Provider<std::shared_ptr<GroupRoleManager>> groupRoleManagerProvider =
    foundation::Provider<std::shared_ptr<GroupRoleManager>>::autoDispose(
        u"groupRoleManagerProvider"_s,
        [](foundation::Ref& ref) { return std::make_shared<GroupRoleManager>(ref.container()); });

}  // namespace halvoren
