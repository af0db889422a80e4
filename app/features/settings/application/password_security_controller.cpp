#include "app/features/settings/application/password_security_controller.h"

#include "app/features/settings/data/password_repository.h"

namespace halvoren {

PasswordSecurityController::PasswordSecurityController(foundation::Ref& ref) : container_(&ref.container()) {}

QCoro::Task<PasswordStatus> PasswordSecurityController::build() { co_return co_await fetch(container_); }

QCoro::Task<> PasswordSecurityController::refresh() {
  auto alive = lifetimeToken();
  setState(foundation::AsyncValue<PasswordStatus>::loading());
  std::exception_ptr failure;
  std::optional<PasswordStatus> status;
  try {
    status = co_await fetch(container_);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!alive) co_return;
  if (status)
    setData(*status);
  else
    setState(foundation::AsyncValue<PasswordStatus>::error(failure));
}

QCoro::Task<PasswordStatus> PasswordSecurityController::fetch(foundation::ProviderContainer* container) {
  auto repository = container->read(passwordRepositoryProvider);
  co_return co_await repository->status();
}

const foundation::AsyncNotifierProvider<PasswordSecurityController> passwordSecurityControllerProvider =
    foundation::AsyncNotifierProvider<PasswordSecurityController>::autoDispose(
        QStringLiteral("passwordSecurityControllerProvider"));

}  // namespace halvoren
