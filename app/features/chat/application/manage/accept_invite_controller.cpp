#include "app/features/chat/application/manage/accept_invite_controller.h"

#include "app/features/chat/application/manage/created_chat_list_refresh.h"
#include "app/features/chat/data/chat_repository_providers.h"

#include "foundation/di/provider_container.h"

namespace halvoren {

AcceptInviteController::AcceptInviteController(foundation::Ref& ref) : container_(&ref.container()) {}

QCoro::Task<std::optional<InviteAcceptOutcome>> AcceptInviteController::build() { co_return std::nullopt; }

QCoro::Task<InviteAcceptOutcome> AcceptInviteController::accept(std::optional<QString> consentHash,
                                                                std::optional<QString> consentVersion,
                                                                QString token) {
  auto alive = lifetimeToken();
  auto repo = container_->read(chatRepositoryProvider);
  auto refreshList = container_->read(createdChatListRefreshProvider);
  setState(foundation::AsyncValue<std::optional<InviteAcceptOutcome>>::loading());  // drops an earlier result
  std::optional<InviteAcceptOutcome> joined;
  std::exception_ptr failure;
  try {
    joined = co_await repo->acceptInvite(std::move(token), std::move(consentHash), std::move(consentVersion));
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    if (alive) setState(foundation::AsyncValue<std::optional<InviteAcceptOutcome>>::error(failure));
    std::rethrow_exception(failure);
  }
  if (refreshList) refreshList();
  if (alive) setData(joined);
  co_return *joined;
}

const foundation::AsyncNotifierProvider<AcceptInviteController> acceptInviteControllerProvider =
    foundation::AsyncNotifierProvider<AcceptInviteController>::autoDispose(
        QStringLiteral("acceptInviteControllerProvider"));

}  // namespace halvoren
