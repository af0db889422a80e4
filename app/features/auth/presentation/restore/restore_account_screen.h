// RestoreAccountScreen: "/auth/restore", where a user whose phone belongs to an account in its deletion grace
// period restores it: asks for a code, types it (and the cloud password when the server wants it) and is
// signed in as that account. When the grace period is over the screen says so and offers only the way back.
//
//   auto* screen = new RestoreAccountScreen(container, phone);   // the route's text extra
//
// Keys: "restore-send-code", "restore-submit", "restore-password", "restore-resend", "restore-error",
// "restore-back-to-start", the code field "otp-field". UI thread only; leaving the screen disposes the
// controller and its resend timer.
#pragma once

#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/features/auth/application/restore_account_controller.h"
#include "foundation/async/lifetime.h"
#include "foundation/di/consumer_scope.h"

#include "foundation/async/task.h"

#include <QtWidgets/QWidget>

namespace halvoren {

class AppLocalizations;
class HalvorenTextField;
class KitLabel;
class KitTextButton;
class OtpField;
class PrimaryButton;
class RecoveryFormPage;

class RestoreAccountScreen : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kCodeLength = 6;

  RestoreAccountScreen(foundation::ProviderContainer& container, QString phone, QWidget* parent = nullptr);
  ~RestoreAccountScreen() override;

  TextEditingController& code() { return code_; }
  TextEditingController& password() { return password_; }
  // "1:30" for 90 seconds.
  static QString formatMmSs(int seconds);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  QWidget* buildForm(QWidget* host);
  QWidget* buildExpired(QWidget* host);
  void render();
  void sendCode();
  void submit();
  QCoro::Task<> runSubmit();
  RestoreSendMessages sendMessages() const;
  RestoreSubmitMessages submitMessages() const;
  std::shared_ptr<RestoreAccountController> controller() const;

  foundation::ConsumerScope scope_;
  QString phone_;
  RestoreAccountState state_;
  foundation::Lifetime lifetime_;
  TextEditingController code_;
  TextEditingController password_;

  RecoveryFormPage* page_;
  QWidget* formView_;
  KitLabel* title_;
  KitLabel* intro_;
  KitLabel* sentTo_;
  OtpField* codeField_;
  KitLabel* passwordNote_;
  HalvorenTextField* passwordField_;
  KitLabel* error_;
  KitTextButton* resend_;
  KitLabel* resendCountdown_;
  PrimaryButton* submit_;
  PrimaryButton* sendCode_;
  QWidget* expiredView_;
  KitLabel* expiredTitle_;
  KitLabel* expiredMessage_;
  PrimaryButton* backToStart_;
};

}  // namespace halvoren
