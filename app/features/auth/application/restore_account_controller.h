// RestoreAccountController: restores an account that is in its deletion grace period: asks for a one-time
// code to the phone, then sends the code (and the cloud password when the server asks for it) and signs in as
// the restored account.
//
//   auto c = scope_.read(restoreAccountControllerProvider(phone).notifier());
//   c->sendCode(sendMessages);                                  // countdown of 60 s before the next send
//   bool ok = co_await c->submit(code, password, submitMessages);
//
// Errors never leave the controller: each ends in `inlineError`, `notInGrace` (the expired view) or
// `passwordRequired` (the password step), and every flag set for a request is reset. A send while one runs or
// while the countdown runs is ignored; a restore while one runs answers false at once. One member per phone,
// disposed with the screen (with its one-second resend timer). UI thread only.
#pragma once

#include "foundation/async/timer.h"
#include "foundation/di/family.h"
#include "foundation/di/family_key.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/state_notifier.h"

#include "foundation/async/task.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

struct RestoreAccountState {
  QString phone;
  bool codeSent = false;
  bool isSending = false;
  bool isSubmitting = false;
  int resendSecondsLeft = 0;
  std::optional<QString> inlineError;
  bool notInGrace = false;
  bool passwordRequired = false;
  bool operator==(const RestoreAccountState&) const = default;
};
size_t qHash(const RestoreAccountState& state, size_t seed = 0);

// The texts of sendCode(), in the user's language.
struct RestoreSendMessages {
  QString network;
  QString wait;
  QString failure;
};

// The texts of submit(), in the user's language.
struct RestoreSubmitMessages {
  QString invalidCode;
  QString codeExpired;
  QString attemptsExceeded;
  QString waitMinute;
  QString network;
  QString failed;
  QString wrongPassword;
};

class RestoreAccountController : public foundation::StateNotifier<RestoreAccountState> {
 public:
  static constexpr int kResendSeconds = 60;

  RestoreAccountController(foundation::Ref& ref, const QString& phone);

  void sendCode(RestoreSendMessages messages);
  QCoro::Task<> sendCodeNow(RestoreSendMessages messages);
  QCoro::Task<bool> submit(QString code, std::optional<QString> password, RestoreSubmitMessages messages);

 protected:
  void onDispose() override;

 private:
  void startResendTimer();
  void tick();
  void patch(const std::function<void(RestoreAccountState&)>& change);

  foundation::ProviderContainer* container_;
  std::shared_ptr<foundation::Clock> clock_;
  foundation::Timer resendTimer_;
};

extern const foundation::NotifierFamily<RestoreAccountController, QString> restoreAccountControllerProvider;

}  // namespace halvoren
