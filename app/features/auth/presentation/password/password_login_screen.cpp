#include "app/features/auth/presentation/password/password_login_screen.h"

#include "app/core/navigation/app_router.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/banners/network_error_banner.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/inputs/desktop_autofocus.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/toolbars/auth_top_bar_check_button.h"
#include "app/features/auth/application/mask_phone_e164.h"
#include "app/features/auth/application/password_login_controller.h"
#include "app/features/auth/domain/args/otp_screen_args.h"
#include "app/features/auth/presentation/reset/password_reset_start.h"
#include "app/features/auth/presentation/shared/sign_in_page.h"
#include "app/l10n/auth_signin_strings.h"
#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr TextStyle kTitleStyle{24, QFont::Bold};

}  // namespace

std::optional<QString> passwordLoginErrorText(const PasswordLoginState& state, const QWidget* widget) {
  if (!state.error) return std::nullopt;
  const auto& l10n = AuthSigninStrings::of(widget);
  switch (*state.error) {
    case PasswordLoginError::invalid:
      return l10n.signInPasswordWrong();
    case PasswordLoginError::blocked:
      return l10n.signInPasswordBlocked(state.blockedMinutes.value_or(5));
    case PasswordLoginError::tokenExpired:
      return l10n.signInPasswordSessionExpired();
    case PasswordLoginError::generic:
      return state.serverMessage.value_or(l10n.signInPasswordWrong());
    case PasswordLoginError::network:
      return std::nullopt;
  }
  return std::nullopt;
}

PasswordLoginScreen::PasswordLoginScreen(foundation::ProviderContainer& container, PasswordLoginArgs args,
                                         QWidget* parent)
    : QWidget(parent), container_(container), args_(std::move(args)), scope_(container, this) {
  setObjectName(u"password-login-screen"_s);
  const auto& l10n = AuthSigninStrings::of(this);
  const KitLabel::ColorOf secondary = [](const QWidget* w) { return kitColors(w).labelSecondary; };

  auto* form = new QWidget;
  auto* column = new QVBoxLayout(form);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* title = new KitLabel(
      l10n.signInPasswordTitle(), kTitleStyle, [](const QWidget* w) { return kitColors(w).labelPrimary; },
      form);
  title->setAlignment(Qt::AlignHCenter);
  column->addWidget(title);
  column->addSpacing(16);
  auto* prompt = new KitLabel(l10n.signInPasswordPrompt() + maskPhoneE164(args_.phoneE164),
                              TextStyles::callout, secondary, form);
  prompt->setAlignment(Qt::AlignHCenter);
  prompt->setMaxLines(3);
  column->addWidget(prompt);
  column->addSpacing(8);
  hint_ = new KitLabel(l10n.signInPasswordSessionExpired(), TextStyles::footnote, secondary, form);
  hint_->setObjectName(u"password-login-hint"_s);
  hint_->setAlignment(Qt::AlignHCenter);
  column->addWidget(hint_);
  column->addSpacing(24);

  field_ = new HalvorenTextField(l10n.signInPasswordLabel(), &password_, form);
  field_->setObjectName(u"password-login-field"_s);
  field_->setObscureText(true);
  field_->setShowObscureToggle(true);
  field_->setPasswordLabels(l10n.signInPasswordShow(), l10n.signInPasswordHide());
  field_->setAutofillHints({u"password"_s});
  field_->setEnableSuggestions(false);
  field_->setAutocorrect(false);
  field_->setOnSubmitted([this](const QString&) { submit(); });
  column->addWidget(field_);
  column->addSpacing(16);

  banner_ = new NetworkErrorBanner(l10n.signInNetworkError(), l10n.signInRetry(), form);
  banner_->setObjectName(u"password-login-banner"_s);
  banner_->setOnRetry([this] { submit(); });
  banner_->hide();
  column->addWidget(banner_);
  column->addSpacing(8);

  submit_ = new PrimaryButton(l10n.signInSubmit(), form);
  submit_->setObjectName(u"password-login-submit"_s);
  column->addWidget(submit_);
  column->addSpacing(8);
  forgot_ = new KitTextButton(form);
  forgot_->setObjectName(u"password-login-forgot"_s);
  forgot_->setText(l10n.signInPasswordForgot());
  forgot_->setStyle(TextStyles::calloutSemibold, [](const QWidget* w) { return colors(w).accent; });
  column->addWidget(forgot_, 0, Qt::AlignHCenter);

  check_ = new AuthTopBarCheckButton(l10n.signInSubmit());
  check_->setObjectName(u"password-login-check"_s);
  page_ = new SignInPage(form, {[this] { back(); }, check_, 460}, this);

  connect(&password_, &TextEditingController::changed, this, [this] {
    if (password_.text() == lastPassword_) return;
    lastPassword_ = password_.text();
    controller()->clearError();
    refreshSubmitEnabled();
  });
  scope_.watch(passwordLoginControllerProvider(args_.phoneE164),
               [this](const PasswordLoginState& state) { apply(state); });
}

std::shared_ptr<PasswordLoginController> PasswordLoginScreen::controller() const {
  return scope_.read(passwordLoginControllerProvider(args_.phoneE164).notifier());
}

void PasswordLoginScreen::apply(const PasswordLoginState& state) {
  hint_->setVisible(args_.sessionExpired && !state.error);
  field_->setErrorText(passwordLoginErrorText(state, this));
  field_->setEnabled(!state.isSubmitting);
  banner_->setVisible(state.error == PasswordLoginError::network);
  submit_->setLoading(state.isSubmitting);
  forgot_->setOnTap(requestingReset_ ? std::function<void()>()
                                     : std::function<void()>([this] { forgotPassword(); }));
  refreshSubmitEnabled();
}

void PasswordLoginScreen::refreshSubmitEnabled() {
  const bool can = !controller()->state().isSubmitting && !password_.text().isEmpty();
  submit_->setOnPressed(can ? std::function<void()>([this] { submit(); }) : std::function<void()>());
  check_->setOnTap(can ? std::function<void()>([this] { submit(); }) : std::function<void()>());
}

void PasswordLoginScreen::submit() {
  const bool can = !controller()->state().isSubmitting && !password_.text().isEmpty();
  if (can) foundation::spawn(runSubmit(), u"[SignIn]"_s);
}

QCoro::Task<> PasswordLoginScreen::runSubmit() {
  auto alive = lifetime_.token();
  const QString password = password_.text();
  auto controller = this->controller();
  const PasswordLoginOutcome outcome = co_await controller->submit(password);
  if (!alive) co_return;
  auto router = container_.read(appRouterProvider);
  switch (outcome) {
    case PasswordLoginOutcome::loggedIn:
      router->go(u"/home"_s);
      break;
    case PasswordLoginOutcome::codeRequired: {
      auto args = std::make_shared<const OtpScreenArgs>(
          OtpScreenArgs{args_.phoneE164, controller->state().codePushDelivery, true, password});
      foundation::spawn(router->push(u"/auth/otp"_s, std::move(args)), u"[SignIn]"_s);
      break;
    }
    case PasswordLoginOutcome::failed:
      break;
  }
}

void PasswordLoginScreen::forgotPassword() {
  if (requestingReset_) return;
  requestingReset_ = true;
  forgot_->setOnTap({});
  foundation::spawn(runForgotPassword(), u"[Reset]"_s);
}

QCoro::Task<> PasswordLoginScreen::runForgotPassword() {
  auto alive = lifetime_.token();
  try {
    co_await PasswordResetStart::run(this, &container_, args_.phoneE164, ResetStartNavigation::push);
  } catch (...) {
    // PasswordResetStart shows its own failures; nothing more to tell here.
  }
  if (!alive) co_return;
  requestingReset_ = false;
  forgot_->setOnTap([this] { forgotPassword(); });
}

void PasswordLoginScreen::back() {
  foundation::spawn(BackNavigation::popOrGo(container_, this, u"/auth/phone"_s), u"[SignIn]"_s);
}

void PasswordLoginScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  requestDesktopAutofocus(field_->focusNode(),
                          [self = QPointer<PasswordLoginScreen>(this)] { return self && self->isVisible(); });
}

void PasswordLoginScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  page_->setGeometry(rect());
}

}  // namespace halvoren
