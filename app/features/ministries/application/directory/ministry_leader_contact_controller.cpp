#include "app/features/ministries/application/directory/ministry_leader_contact_controller.h"

#include "app/features/ministries/data/ministries_directory_repository.h"

#include "foundation/di/provider_container.h"

namespace halvoren {

using namespace Qt::StringLiterals;

MinistryLeaderContactController::MinistryLeaderContactController(foundation::Ref& ref)
    : container_(&ref.container()) {}

QCoro::Task<api::MinistryContactLeaderResponse> MinistryLeaderContactController::submit(QString message,
                                                                                        qint64 ministryId) {
  return track([repository = container_->read(ministriesDirectoryRepositoryProvider),
                message = std::move(message),
                ministryId] { return repository->contactLeader(message, ministryId); });
}

const foundation::NotifierProvider<MinistryLeaderContactController> ministryLeaderContactControllerProvider =
    foundation::NotifierProvider<MinistryLeaderContactController>::autoDispose(
        u"ministryLeaderContactControllerProvider"_s);

}  // namespace halvoren
