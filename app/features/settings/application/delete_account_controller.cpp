#include "app/features/settings/application/delete_account_controller.h"

#include "app/core/session/auth_repository.h"
#include "app/core/session/session_reset.h"

namespace halvoren {

QCoro::Task<> DeleteAccountController::deleteAccount(std::optional<QString> password) {
  auto alive = lifetimeToken();
  auto* container = &ref().container();
  setState(foundation::AsyncValue<DeleteAccountIdle>::loading());
  std::exception_ptr failure;
  try {
    co_await container->read(authRepositoryProvider)->deleteAccount(std::move(password));
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    if (alive) setError(failure);
    std::rethrow_exception(failure);
  }
  // The screen is left when the session ends; until then the deletion still counts as running.
  const SessionReset reset = container->read(sessionResetProvider);
  co_await reset();
}

const foundation::AsyncNotifierProvider<DeleteAccountController> deleteAccountControllerProvider =
    foundation::AsyncNotifierProvider<DeleteAccountController>::autoDispose(
        QStringLiteral("deleteAccountControllerProvider"));

}  // namespace halvoren
