// OtpScreen: "/auth/otp", where the one-time code is entered and verified (OtpEntryController). The answer
// decides the next step: the password step (or finishing a password login that waited for this code), the
// profile set-up of a new user, or "/home" once the session tokens are saved. Offers a new code after the
// countdown.
//
//   auto* screen = new OtpScreen(container, OtpScreenArgs{u"+79991234567"_s, false, false, std::nullopt});
//
// Keys: "otp-field" (the OtpField), "otp-error", "otp-resend", "otp-banner", "otp-submit", "otp-check". The
// code field takes the keyboard focus when shown; the sixth digit submits at once. UI thread only; an answer
// arriving after the screen has gone navigates nowhere.
#pragma once

#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/features/auth/application/otp_entry_state.h"
#include "app/features/auth/domain/args/otp_screen_args.h"
#include "foundation/async/lifetime.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include "foundation/async/task.h"

#include <QtWidgets/QWidget>

namespace halvoren {

class AuthTopBarCheckButton;
class KitLabel;
class KitTextButton;
class NetworkErrorBanner;
class OtpEntryController;
class OtpField;
class PrimaryButton;
class SignInPage;

class OtpScreen : public QWidget {
  Q_OBJECT

 public:
  OtpScreen(foundation::ProviderContainer& container, OtpScreenArgs args, QWidget* parent = nullptr);

  OtpField* codeField() const { return codeField_; }
  TextEditingController& codeText() { return code_; }
  void submit();
  void resend();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::shared_ptr<OtpEntryController> controller() const;
  void apply(const OtpEntryState& state);
  void refreshSubmitEnabled();
  QCoro::Task<> runSubmit();
  QCoro::Task<> finishPasswordLogin(QString phone, QString password, QString passwordToken);
  void route(const QString& phone, const std::optional<QString>& registrationToken,
             const std::optional<QString>& passwordToken);
  void back();

  foundation::ProviderContainer& container_;
  OtpScreenArgs args_;
  TextEditingController code_;
  foundation::ConsumerScope scope_;
  SignInPage* page_;
  KitLabel* title_;
  KitLabel* subtitle_;
  OtpField* codeField_;
  KitLabel* error_;
  KitLabel* countdown_;
  KitTextButton* resend_;
  NetworkErrorBanner* banner_;
  PrimaryButton* submit_;
  AuthTopBarCheckButton* check_;
  bool emptyingAfterFailure_ = false;
  QString lastCode_;  // the text the last change reaction saw: caret moves alone change nothing
  foundation::Lifetime lifetime_;
};

}  // namespace halvoren
