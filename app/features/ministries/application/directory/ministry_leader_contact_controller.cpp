#include "app/features/ministries/application/directory/ministry_leader_contact_controller.h"

#include "app/features/ministries/data/ministries_directory_repository.h"

#include "foundation/di/provider_container.h"

namespace halvoren {

using namespace Qt::StringLiterals;

MinistryLeaderContactController::MinistryLeaderContactController(foundation::Ref& ref)
    : StateNotifier(MinistryLeaderContactState::data(std::nullopt)), container_(&ref.container()) {}

QCoro::Task<api::MinistryContactLeaderResponse> MinistryLeaderContactController::submit(QString message,
                                                                                        qint64 ministryId) {
  auto alive = lifetimeToken();
  setState(MinistryLeaderContactState::loading());
  auto repository = container_->read(ministriesDirectoryRepositoryProvider);
  std::exception_ptr failure;
  std::optional<api::MinistryContactLeaderResponse> reply;
  try {
    reply = co_await repository->contactLeader(std::move(message), ministryId);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    if (alive) setState(MinistryLeaderContactState::error(failure));
    std::rethrow_exception(failure);
  }
  if (alive) setState(MinistryLeaderContactState::data(reply));
  co_return std::move(*reply);
}

const foundation::NotifierProvider<MinistryLeaderContactController> ministryLeaderContactControllerProvider =
    foundation::NotifierProvider<MinistryLeaderContactController>::autoDispose(
        u"ministryLeaderContactControllerProvider"_s);

}  // namespace halvoren
