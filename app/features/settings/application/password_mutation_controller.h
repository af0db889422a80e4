// PasswordMutationController: sets, changes and deletes the cloud password for the password wizard, one
// request at a time, and turns every failure into a PasswordMutationError the wizard can word. It never
// throws and holds no texts.
//
//   auto controller = scope_.read(passwordMutationControllerProvider.notifier());
//   if (co_await controller->setPassword(current, fresh, std::nullopt)) finish();
//   else if (controller->state().error == PasswordMutationError::currentPasswordInvalid) backToFirstStep();
//
// A call while another runs answers false at once and sends nothing. Each call reads the repository
// (passwordRepositoryProvider) afresh. Auto-disposed with its last watcher (the wizard); a reply after that
// changes nothing. UI thread only.
#pragma once

#include "app/features/settings/application/password_mutation_state.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/di/ref.h"
#include "foundation/reactive/state_notifier.h"

#include "foundation/async/task.h"

#include <exception>
#include <memory>
#include <optional>

namespace halvoren {

class PasswordRepository;
namespace foundation {
class HttpException;
}

class PasswordMutationController : public foundation::StateNotifier<PasswordMutationState> {
 public:
  explicit PasswordMutationController(foundation::Ref& ref);

  // `currentPassword` when a known password is changed, `otpCode` when it was forgotten and a code was asked
  // for, neither for a first password; absent ones stay out of the request.
  QCoro::Task<bool> setPassword(std::optional<QString> currentPassword, QString newPassword,
                                std::optional<QString> otpCode);
  QCoro::Task<bool> deletePassword(QString currentPassword);
  // Drops a shown error (and its message); the running flag stays.
  void clearError();

  // Asks the server to send the user a code that stands in for a forgotten current password. Leaves the
  // state alone; the HTTP client's error reaches the caller.
  QCoro::Task<> requestChangeCode();

 private:
  std::shared_ptr<PasswordRepository> repository() const;
  // Marks a request as running; false when one already runs.
  bool begin();
  // Ends the running request with its outcome; true when it succeeded.
  bool finish(std::exception_ptr failure);
  void mapError(const foundation::HttpException& error);

  foundation::ProviderContainer* container_;
};

extern const foundation::NotifierProvider<PasswordMutationController> passwordMutationControllerProvider;

}  // namespace halvoren
