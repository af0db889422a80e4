// OtpEntryController: verifies the one-time code of a phone, asks for a new code, and runs the 60-second
// resend countdown; everything it learns goes into OtpEntryState. It never navigates and never throws: the
// screen passes the texts of its language and a callback that routes by what the verified code yielded.
//
//   auto controller = container.read(otpEntryControllerProvider(OtpEntryKey{phone,
//   pushDelivery}).notifier()); co_await controller->submit(code, texts, [](QString phone, auto
//   registrationToken, auto passwordToken) { … }); co_await
//   controller->resend(controller->state().pushDelivery, resendTexts);
//
// Session tokens of an answer are saved (completeSignIn) before the callback runs with neither token. An
// answer that carries none of session tokens, registration token and password token is a server fault: it
// shows as the error report, never as a sign-in. One member per (phone, push flag), auto-disposed; disposal
// stops the countdown, and a request still running then changes nothing and calls nothing. UI thread only.
#pragma once

#include "app/features/auth/application/otp_entry_state.h"
#include "foundation/async/timer.h"
#include "foundation/di/family.h"
#include "foundation/di/family_key.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/di/ref.h"
#include "foundation/reactive/state_notifier.h"

#include "foundation/async/task.h"

#include <functional>
#include <memory>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

struct OtpEntryKey {
  QString phone;
  bool pushDelivery = false;
  bool operator==(const OtpEntryKey&) const = default;
};
inline size_t qHash(const OtpEntryKey& key, size_t seed = 0) {
  return foundation::hashValue(std::tie(key.phone, key.pushDelivery), seed);
}

// The failure texts of a verify, in the UI language.
struct OtpSubmitTexts {
  OtpSubmitTexts(QString attemptsExceeded, QString codeExpired, QString wrongCode, QString network,
                 QString rateLimit, QString verificationBlocked)
      : attemptsExceeded(std::move(attemptsExceeded)),
        codeExpired(std::move(codeExpired)),
        wrongCode(std::move(wrongCode)),
        network(std::move(network)),
        rateLimit(std::move(rateLimit)),
        verificationBlocked(std::move(verificationBlocked)) {}
  QString attemptsExceeded;
  QString codeExpired;
  QString wrongCode;
  QString network;
  QString rateLimit;
  QString verificationBlocked;
};

// The failure texts of a resend, in the UI language.
struct OtpResendTexts {
  OtpResendTexts(QString network, QString wait, QString sendFailure)
      : network(std::move(network)), wait(std::move(wait)), sendFailure(std::move(sendFailure)) {}
  QString network;
  QString wait;
  QString sendFailure;
};

class OtpEntryController : public foundation::StateNotifier<OtpEntryState> {
 public:
  // Called after an accepted code: both tokens none means the session tokens were saved.
  using ResultCallback = std::function<void(QString phone, std::optional<QString> registrationToken,
                                            std::optional<QString> passwordToken)>;

  OtpEntryController(foundation::Ref& ref, const OtpEntryKey& key);

  // Does nothing while a verify runs or unless `code` has exactly 6 characters.
  QCoro::Task<> submit(QString code, OtpSubmitTexts texts, ResultCallback onResult);
  // Does nothing while the countdown runs.
  QCoro::Task<> resend(bool pushDelivery, OtpResendTexts texts);
  void clearInlineError();
  void consumeUnexpectedError();

 protected:
  void onDispose() override;

 private:
  void startCountdown();
  void tick();
  void applyVerifyError(const std::exception_ptr& error, const OtpSubmitTexts& texts);
  void applyResendError(const std::exception_ptr& error, const OtpResendTexts& texts);

  foundation::ProviderContainer* container_;
  std::shared_ptr<foundation::Clock> clock_;
  foundation::Timer countdown_;
};

extern const foundation::NotifierFamily<OtpEntryController, OtpEntryKey> otpEntryControllerProvider;

}  // namespace halvoren
