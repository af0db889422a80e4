// PasswordResetWaitScreen: "/auth/password-reset/wait", where a user follows a delayed password reset: when
// the SMS code becomes available, how long is left, and whether the request was cancelled from another device
// or expired. Polling is the job of PasswordResetWaitController; this screen adds a one-second clock for the
// countdown and a poll whenever the application comes back to the foreground.
//
//   auto* screen = new PasswordResetWaitScreen(container, ResetWaitArgs{phone, token, executeAfter});
//
// Keys: "reset-wait-get-code", "reset-wait-remembered" (waiting view), "reset-wait-primary" and
// "reset-wait-secondary" (cancelled and expired views), labels "reset-wait-title", "reset-wait-available",
// "reset-wait-left", "reset-wait-offline", "reset-wait-message". UI thread only; closing the screen stops its
// clock and lets the controller (with its 60-second poll) go.
#pragma once

#include "app/features/auth/application/password_reset_wait_controller.h"
#include "app/features/auth/presentation/reset/reset_args.h"
#include "app/l10n/auth_recovery_strings.h"
#include "foundation/async/duration.h"
#include "foundation/async/timer.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/time/date_time.h"

#include <QtWidgets/QWidget>

#include <memory>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

class KitLabel;
class KitTextButton;
class PrimaryButton;
class RecoveryFormPage;

class PasswordResetWaitScreen : public QWidget {
  Q_OBJECT

 public:
  PasswordResetWaitScreen(foundation::ProviderContainer& container, ResetWaitArgs args,
                          QWidget* parent = nullptr);
  ~PasswordResetWaitScreen() override;

  // "1h 30m" / "1 ч 30 мин"; under an hour only the minutes ("0m" for 30 s).
  static QString formatRemaining(foundation::Duration remaining, const AuthRecoveryStrings& texts);
  // Whether the code may be asked for by time alone.
  bool available() const;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void tick();
  void render();
  void abandon();
  void getCode();
  void requestAgain();

  foundation::ConsumerScope scope_;
  ResetWaitArgs args_;
  std::shared_ptr<foundation::Clock> clock_;
  foundation::DateTime now_;
  foundation::Timer ticker_;
  PasswordResetWaitState state_;

  RecoveryFormPage* page_;
  QWidget* badge_;
  KitLabel* title_;
  KitLabel* available_;
  KitLabel* left_;
  KitLabel* message_;
  KitLabel* offline_;
  PrimaryButton* getCode_;
  KitTextButton* remembered_;
  PrimaryButton* primary_;
  KitTextButton* secondary_;
};

}  // namespace halvoren
