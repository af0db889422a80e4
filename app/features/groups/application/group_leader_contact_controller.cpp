#include "app/features/groups/application/group_leader_contact_controller.h"

#include "app/features/groups/data/groups_directory_repository.h"

#include "foundation/di/provider_container.h"

namespace halvoren {

using namespace Qt::StringLiterals;

GroupLeaderContactController::GroupLeaderContactController(foundation::Ref& ref)
    : container_(&ref.container()) {}

QCoro::Task<api::GroupContactLeaderResponse> GroupLeaderContactController::submit(qint64 groupId,
                                                                                  QString message) {
  return track([repository = container_->read(groupsDirectoryRepositoryProvider), groupId,
                message = std::move(message)] { return repository->contactLeader(groupId, message); });
}

const foundation::NotifierProvider<GroupLeaderContactController> groupLeaderContactControllerProvider =
    foundation::NotifierProvider<GroupLeaderContactController>::autoDispose(
        u"groupLeaderContactControllerProvider"_s);

}  // namespace halvoren
