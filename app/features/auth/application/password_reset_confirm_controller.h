// PasswordResetConfirmController: confirms a password reset with the SMS code. The server then deletes the
// account's cloud password and answers with session tokens, which are stored before the session state is
// resolved as after any sign-in.
//
//   auto c = scope_.read(passwordResetConfirmControllerProvider(args.resetToken).notifier());
//   ResetConfirmOutcome outcome = co_await c->submit(code);
//   if (outcome == ResetConfirmOutcome::gone) … back to the password sign-in …
//
// Never throws and never navigates: failures are the state's `error` (and `serverMessage`). A submit while
// one runs, or with fewer than 4 characters, answers `failed` and changes nothing. One member per reset
// token, disposed with the screen. UI thread only.
#pragma once

#include "app/features/auth/application/password_reset_providers.h"
#include "foundation/di/family.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/http/http_exception.h"
#include "foundation/reactive/state_notifier.h"

#include "foundation/async/task.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

enum class ResetConfirmError { invalidCode, rateLimited, network, generic };
enum class ResetConfirmOutcome { done, gone, failed };

struct PasswordResetConfirmState {
  bool isSubmitting = false;
  std::optional<ResetConfirmError> error;
  // The server's message of a `generic` failure.
  std::optional<QString> serverMessage;
  bool operator==(const PasswordResetConfirmState&) const = default;
};
size_t qHash(const PasswordResetConfirmState& state, size_t seed = 0);

class PasswordResetConfirmController : public foundation::StateNotifier<PasswordResetConfirmState> {
 public:
  static constexpr int kMinimumCodeLength = 4;

  PasswordResetConfirmController(foundation::Ref& ref, const QString& resetToken);

  const QString& resetToken() const { return resetToken_; }
  QCoro::Task<ResetConfirmOutcome> submit(QString code);
  void clearError();

 private:
  ResetConfirmOutcome mapError(const foundation::HttpException& error);

  foundation::ProviderContainer* container_;
  QString resetToken_;
  std::shared_ptr<PasswordResetRepository> repository_;
};

extern const foundation::NotifierFamily<PasswordResetConfirmController, QString>
    passwordResetConfirmControllerProvider;

}  // namespace halvoren
