// PasswordSecurityController: whether the user has a cloud password, for the security screen and the
// security row of the settings list. Built by fetching the status; refresh() passes through loading again
// (the screen shows its progress indicator) and stores the new status or the failure, never throwing.
//
//   scope_.watch(passwordSecurityControllerProvider, [this](const AsyncValue<PasswordStatus>& v) { … });
//   co_await scope_.read(passwordSecurityControllerProvider.notifier())->refresh();
//
// Nothing is cached beyond its state; auto-disposed with its last watcher. UI thread only.
#pragma once

#include "app/features/settings/domain/password_status.h"

#include "foundation/di/async_notifier.h"
#include "foundation/di/async_notifier_provider.h"
#include "foundation/di/provider_container.h"

#include "foundation/async/task.h"

namespace halvoren {

class PasswordSecurityController : public foundation::AsyncNotifier<PasswordStatus> {
 public:
  explicit PasswordSecurityController(foundation::Ref& ref);

  QCoro::Task<PasswordStatus> build() override;
  QCoro::Task<> refresh();

 private:
  static QCoro::Task<PasswordStatus> fetch(foundation::ProviderContainer* container);

  foundation::ProviderContainer* container_;
};

extern const foundation::AsyncNotifierProvider<PasswordSecurityController> passwordSecurityControllerProvider;

}  // namespace halvoren
