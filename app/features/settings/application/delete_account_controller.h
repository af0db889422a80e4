// DeleteAccountController: deletes the signed-in account (DELETE /api/v1/users/me, with the password when the
// server asks for one) and then ends the session through the session reset. Its state says whether a
// deletion runs (loading), failed (the error) or is idle (data).
//
//   auto deleting = container.read(deleteAccountControllerProvider.notifier());
//   try { co_await deleting->deleteAccount(std::nullopt); }
//   catch (const PasswordRequiredException&) { … ask for the password, then deleteAccount(password) … }
//
// A failure is kept as the state and rethrown; the session stays as it was. After a success the state stays
// loading until the session reset has signed out. Auto-dispose; UI thread only.
#pragma once

#include "foundation/di/async_notifier.h"
#include "foundation/di/async_notifier_provider.h"

#include "foundation/async/task.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

// The controller has no value of its own: idle is its data.
struct DeleteAccountIdle {
  bool operator==(const DeleteAccountIdle&) const = default;
};

class DeleteAccountController : public foundation::AsyncNotifier<DeleteAccountIdle> {
 public:
  explicit DeleteAccountController(foundation::Ref&) {}

  QCoro::Task<DeleteAccountIdle> build() override { co_return DeleteAccountIdle{}; }
  QCoro::Task<> deleteAccount(std::optional<QString> password);
};

extern const foundation::AsyncNotifierProvider<DeleteAccountController> deleteAccountControllerProvider;

}  // namespace halvoren
