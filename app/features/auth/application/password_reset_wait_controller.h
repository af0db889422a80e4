// PasswordResetWaitController: follows a delayed password reset by polling its status: once as soon as it is
// built, then every 60 s, and whenever the wait screen asks (the app came back to the foreground).
//
//   scope_.watch(passwordResetWaitControllerProvider(args.resetToken), [this](const PasswordResetWaitState&
//   s) {
//     render(s);
//   });
//   scope_.read(passwordResetWaitControllerProvider(token).notifier())->fetch();
//
// A failed poll only sets `offline`; the last known status stays. Polls are not serialised: the last one to
// finish wins. One member per reset token, disposed with the last screen that watches it (which cancels the
// timer). UI thread only.
#pragma once

#include "app/features/auth/application/password_reset_providers.h"
#include "foundation/async/timer.h"
#include "foundation/di/family.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/reactive/state_notifier.h"

#include <QtCore/QString>

#include <memory>

namespace halvoren {

struct PasswordResetWaitState {
  // The last poll failed.
  bool offline = false;
  // The last status the server gave: "PENDING", "READY", "EXPIRED", "CANCELLED" or another text (waiting).
  QString status = QStringLiteral("PENDING");
  bool operator==(const PasswordResetWaitState&) const = default;
};

class PasswordResetWaitController : public foundation::StateNotifier<PasswordResetWaitState> {
 public:
  static constexpr std::chrono::seconds kPollPeriod{60};

  PasswordResetWaitController(foundation::Ref& ref, const QString& resetToken);

  const QString& resetToken() const { return resetToken_; }
  // Asks for the status once; never fails.
  void fetch();

 protected:
  void onDispose() override;

 private:
  QCoro::Task<> fetchOnce();

  QString resetToken_;
  std::shared_ptr<PasswordResetRepository> repository_;
  foundation::Timer poll_;
};

extern const foundation::NotifierFamily<PasswordResetWaitController, QString>
    passwordResetWaitControllerProvider;

}  // namespace halvoren
