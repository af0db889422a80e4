// UserStorageController: the user's storage in every workspace (the overview's figures), loaded when first
// watched; refresh() loads them again keeping the old figures on screen until the new ones arrive.
//
//   scope_.watch(userStorageControllerProvider, [this](const auto& v) { render(v); });
//   co_await container.read(userStorageControllerProvider.notifier())->refresh();   // pull to refresh
//   container.invalidate(userStorageControllerProvider);                              // Retry, or a deletion
//
// Auto-dispose; UI thread only.
#pragma once

#include "app/features/storage/data/storage_repository.h"

#include "foundation/di/async_notifier.h"
#include "foundation/di/async_notifier_provider.h"

namespace halvoren {

class UserStorageController : public foundation::AsyncNotifier<api::UserStorageResponse> {
 public:
  explicit UserStorageController(foundation::Ref& ref);

  QCoro::Task<api::UserStorageResponse> build() override;
  // Never fails to its caller: a failure becomes the error value with the old figures kept.
  QCoro::Task<> refresh();

 private:
  std::shared_ptr<StorageRepository> repository_;
};

extern const foundation::AsyncNotifierProvider<UserStorageController> userStorageControllerProvider;

}  // namespace halvoren
