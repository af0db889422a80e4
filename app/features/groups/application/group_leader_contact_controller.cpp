#include "app/features/groups/application/group_leader_contact_controller.h"

#include "app/features/groups/data/groups_directory_repository.h"

#include "foundation/di/provider_container.h"

namespace halvoren {

using namespace Qt::StringLiterals;

GroupLeaderContactController::GroupLeaderContactController(foundation::Ref& ref)
    : StateNotifier(GroupLeaderContactState::data(std::nullopt)), container_(&ref.container()) {}

QCoro::Task<api::GroupContactLeaderResponse> GroupLeaderContactController::submit(qint64 groupId,
                                                                                  QString message) {
  foundation::ProviderContainer* container = container_;
  auto alive = lifetimeToken();
  setState(GroupLeaderContactState::loading());
  auto repository = container->read(groupsDirectoryRepositoryProvider);
  std::exception_ptr failure;
  std::optional<api::GroupContactLeaderResponse> reply;
  try {
    reply = co_await repository->contactLeader(groupId, std::move(message));
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    if (alive) setState(GroupLeaderContactState::error(failure));
    std::rethrow_exception(failure);
  }
  if (alive) setState(GroupLeaderContactState::data(reply));
  co_return std::move(*reply);
}

const foundation::NotifierProvider<GroupLeaderContactController> groupLeaderContactControllerProvider =
    foundation::NotifierProvider<GroupLeaderContactController>::autoDispose(
        u"groupLeaderContactControllerProvider"_s);

}  // namespace halvoren
