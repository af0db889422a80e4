#include "app/features/groups/application/guests/group_join_submit_controller.h"

#include "app/features/groups/data/public_groups_repository.h"

#include "foundation/di/provider_container.h"

namespace halvoren {

using namespace Qt::StringLiterals;

GroupJoinSubmitController::GroupJoinSubmitController(foundation::Ref& ref)
    : StateNotifier(GroupJoinSubmitState::data(std::nullopt)), container_(&ref.container()) {}

QCoro::Task<api::GroupJoinRequestResponse> GroupJoinSubmitController::submit(QList<ConsentChoice> consents,
                                                                             qint64 groupId, QString message,
                                                                             QString slug) {
  foundation::ProviderContainer* container = container_;
  auto alive = lifetimeToken();
  setState(GroupJoinSubmitState::loading());
  auto repository = container->read(publicGroupsRepositoryProvider);
  std::exception_ptr failure;
  std::optional<api::GroupJoinRequestResponse> reply;
  try {
    reply =
        co_await repository->requestJoin(std::move(consents), groupId, std::move(message), std::move(slug));
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    if (alive) setState(GroupJoinSubmitState::error(failure));
    std::rethrow_exception(failure);
  }
  if (alive) setState(GroupJoinSubmitState::data(reply));
  co_return std::move(*reply);
}

const foundation::NotifierProvider<GroupJoinSubmitController> groupJoinSubmitControllerProvider =
    foundation::NotifierProvider<GroupJoinSubmitController>::autoDispose(
        u"groupJoinSubmitControllerProvider"_s);

}  // namespace halvoren
