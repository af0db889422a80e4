#include "app/features/storage/application/user_storage_controller.h"

namespace halvoren {

UserStorageController::UserStorageController(foundation::Ref& ref)
    : repository_(ref.watch(storageRepositoryProvider)) {}

QCoro::Task<api::UserStorageResponse> UserStorageController::build() {
  auto repository = repository_;
  co_return co_await repository->getUserStorage();
}

QCoro::Task<> UserStorageController::refresh() {
  auto alive = lifetimeToken();
  auto repository = repository_;
  setLoadingKeepingData();
  std::exception_ptr failure;
  std::optional<api::UserStorageResponse> fresh;
  try {
    fresh = co_await repository->getUserStorage();
  } catch (...) {
    failure = std::current_exception();
  }
  if (!alive) co_return;
  if (failure)
    setError(failure);
  else
    setData(std::move(*fresh));
}

const foundation::AsyncNotifierProvider<UserStorageController> userStorageControllerProvider =
    foundation::AsyncNotifierProvider<UserStorageController>::autoDispose(
        QStringLiteral("userStorageControllerProvider"));

}  // namespace halvoren
