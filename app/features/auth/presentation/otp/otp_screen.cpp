#include "app/features/auth/presentation/otp/otp_screen.h"

#include "app/core/navigation/app_router.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/navigation/error_report/show_error_report_dialog.h"
#include "app/core/prompts/arrival_prompt_ports.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/banners/network_error_banner.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/ui/inputs/desktop_autofocus.h"
#include "app/core/ui/inputs/otp_field.h"
#include "app/core/ui/toolbars/auth_top_bar_check_button.h"
#include "app/features/auth/application/otp_entry_controller.h"
#include "app/features/auth/application/password_login_controller.h"
#include "app/features/auth/domain/args/password_login_args.h"
#include "app/features/auth/domain/args/profile_setup_args.h"
#include "app/features/auth/presentation/shared/sign_in_page.h"
#include "app/l10n/auth_signin_strings.h"
#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr TextStyle kTitleStyle{24, QFont::Bold};

KitLabel::ColorOf primaryText() {
  return [](const QWidget* w) { return kitColors(w).labelPrimary; };
}
KitLabel::ColorOf secondaryText() {
  return [](const QWidget* w) { return kitColors(w).labelSecondary; };
}

QCoro::Task<> markCodeLogin(foundation::ProviderContainer* container) {
  try {
    // Start-up plugs the nudge in; a container without it (tests of the sign-in alone) skips the mark.
    auto nudge = container->read(passwordNudgePromptProvider);
    if (nudge) co_await nudge->markPriorityAfterCodeLogin();
  } catch (...) {
    // The nudge is a courtesy; the sign-in goes on without it.
  }
}

}  // namespace

OtpScreen::OtpScreen(foundation::ProviderContainer& container, OtpScreenArgs args, QWidget* parent)
    : QWidget(parent), container_(container), args_(std::move(args)), scope_(container, this) {
  setObjectName(u"otp-screen"_s);
  const auto& l10n = AuthSigninStrings::of(this);

  auto* form = new QWidget;
  auto* column = new QVBoxLayout(form);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  title_ = new KitLabel({}, kTitleStyle, primaryText(), form);
  title_->setAlignment(Qt::AlignHCenter);
  column->addWidget(title_);
  column->addSpacing(16);
  subtitle_ = new KitLabel({}, TextStyles::callout, secondaryText(), form);
  subtitle_->setAlignment(Qt::AlignHCenter);
  subtitle_->setMaxLines(4);
  column->addWidget(subtitle_);
  if (args_.afterPassword) {
    column->addSpacing(8);
    auto* note = new KitLabel(l10n.signInOtpNewDevice(), TextStyles::footnote, secondaryText(), form);
    note->setObjectName(u"otp-new-device"_s);
    note->setAlignment(Qt::AlignHCenter);
    column->addWidget(note);
  }
  column->addSpacing(24);

  // Connected before the code field so that a message of a verify that its sixth digit started (and that may
  // finish before this signal is through) is not cleared by that very digit.
  connect(&code_, &TextEditingController::changed, this, [this] {
    if (code_.text() == lastCode_) return;
    lastCode_ = code_.text();
    if (!emptyingAfterFailure_) controller()->clearInlineError();
    refreshSubmitEnabled();
  });
  codeField_ = new OtpField(&code_, form);
  codeField_->setLabelledBy(title_);
  codeField_->setAutofocus(true);
  codeField_->setOnCompleted([this](const QString&) { submit(); });
  column->addWidget(codeField_, 0, Qt::AlignHCenter);
  column->addSpacing(12);

  error_ = new KitLabel(
      {}, TextStyles::footnote, [](const QWidget* w) { return colors(w).error; }, form);
  error_->setObjectName(u"otp-error"_s);
  error_->setAlignment(Qt::AlignHCenter);
  error_->hide();
  column->addWidget(error_);
  column->addSpacing(20);

  countdown_ = new KitLabel({}, TextStyles::footnote, secondaryText(), form);
  countdown_->setObjectName(u"otp-countdown"_s);
  countdown_->setAlignment(Qt::AlignHCenter);
  column->addWidget(countdown_);
  resend_ = new KitTextButton(form);
  resend_->setObjectName(u"otp-resend"_s);
  resend_->setStyle(TextStyles::calloutSemibold, [](const QWidget* w) { return colors(w).accent; });
  resend_->setOnTap([this] { resend(); });
  column->addWidget(resend_, 0, Qt::AlignHCenter);
  column->addSpacing(24);

  banner_ = new NetworkErrorBanner(l10n.signInOtpNetwork(), l10n.signInRetry(), form);
  banner_->setObjectName(u"otp-banner"_s);
  banner_->setOnRetry([this] { submit(); });
  banner_->hide();
  column->addWidget(banner_);
  column->addSpacing(8);

  submit_ = new PrimaryButton(l10n.signInOtpConfirm(), form);
  submit_->setObjectName(u"otp-submit"_s);
  column->addWidget(submit_);

  check_ = new AuthTopBarCheckButton(l10n.signInOtpConfirmCode());
  check_->setObjectName(u"otp-check"_s);

  page_ = new SignInPage(form, {[this] { back(); }, check_, 460}, this);

  scope_.watch(otpEntryControllerProvider(OtpEntryKey{args_.phone, args_.pushDelivery}),
               [this](const OtpEntryState& state) { apply(state); });
}

std::shared_ptr<OtpEntryController> OtpScreen::controller() const {
  return scope_.read(otpEntryControllerProvider(OtpEntryKey{args_.phone, args_.pushDelivery}).notifier());
}

void OtpScreen::apply(const OtpEntryState& state) {
  const auto& l10n = AuthSigninStrings::of(this);
  title_->setText(state.pushDelivery ? l10n.signInOtpTitlePush() : l10n.signInOtpTitleSms());
  subtitle_->setText(state.pushDelivery ? l10n.signInOtpSubtitlePush()
                                        : l10n.signInOtpSubtitleSms() + state.phoneE164);
  codeField_->setHasError(state.inlineError.has_value());
  codeField_->setEnabled(!state.isSubmitting);
  error_->setVisible(state.inlineError.has_value());
  error_->setText(state.inlineError.value_or(QString()));
  const bool counting = state.resendSecondsLeft > 0;
  countdown_->setVisible(counting);
  resend_->setVisible(!counting);
  if (counting) {
    countdown_->setText((state.pushDelivery ? l10n.signInOtpCountdownPush() : l10n.signInOtpCountdownSms()) +
                        formatMmSs(state.resendSecondsLeft));
  } else {
    resend_->setText(state.pushDelivery ? l10n.signInOtpResendPush() : l10n.signInOtpResendSms());
  }
  if (state.networkError) {
    auto* fresh = new NetworkErrorBanner(state.networkErrorMessage.value_or(l10n.signInOtpNetwork()),
                                         l10n.signInRetry());
    fresh->setOnRetry([this] { submit(); });
    fresh->setObjectName(u"otp-banner"_s);
    // A Retry pressed by keyboard that fails again keeps the keyboard on the new banner's Retry.
    replacePart(banner_, fresh);
    banner_ = fresh;
  }
  banner_->setVisible(state.networkError);
  submit_->setLoading(state.isSubmitting);
  refreshSubmitEnabled();
  if (state.unexpectedError) {
    const UnexpectedUiError error = *state.unexpectedError;
    controller()->consumeUnexpectedError();
    foundation::spawn(showErrorReportDialog(this, container_, error), u"[SignIn]"_s);
  }
}

void OtpScreen::refreshSubmitEnabled() {
  const bool can = !controller()->state().isSubmitting && code_.text().size() == 6;
  submit_->setOnPressed(can ? std::function<void()>([this] { submit(); }) : std::function<void()>());
  check_->setOnTap(can ? std::function<void()>([this] { submit(); }) : std::function<void()>());
}

void OtpScreen::submit() { foundation::spawn(runSubmit(), u"[SignIn]"_s); }

QCoro::Task<> OtpScreen::runSubmit() {
  const auto& l10n = AuthSigninStrings::of(this);
  OtpSubmitTexts texts(l10n.signInOtpAttemptsExceeded(), l10n.signInOtpExpired(), l10n.signInOtpWrongCode(),
                       l10n.signInOtpNetwork(), l10n.signInOtpRateLimit(), l10n.signInOtpVerifyBlocked());
  const QString expired = texts.codeExpired;
  const QString exceeded = texts.attemptsExceeded;
  auto alive = lifetime_.token();
  QPointer<OtpScreen> self(this);
  OtpEntryController::ResultCallback onResult =
      [alive, self](QString phone, std::optional<QString> registration, std::optional<QString> password) {
        if (!alive || !self) return;
        self->route(phone, registration, password);
      };
  auto controller = this->controller();
  co_await controller->submit(code_.text(), std::move(texts), std::move(onResult));
  if (!alive) co_return;
  const std::optional<QString> error = controller->state().inlineError;
  if (error == expired || error == exceeded) {
    // Emptying the field must not clear the message it explains.
    emptyingAfterFailure_ = true;
    code_.clear();
    emptyingAfterFailure_ = false;
  }
}

void OtpScreen::route(const QString& phone, const std::optional<QString>& registrationToken,
                      const std::optional<QString>& passwordToken) {
  auto router = container_.read(appRouterProvider);
  if (passwordToken) {
    if (!args_.password) {
      router->go(u"/auth/password-login"_s,
                 std::make_shared<const PasswordLoginArgs>(PasswordLoginArgs{phone, false}));
      return;
    }
    foundation::spawn(finishPasswordLogin(phone, *args_.password, *passwordToken), u"[SignIn]"_s);
    return;
  }
  if (!registrationToken) {
    foundation::spawn(markCodeLogin(&container_), u"[SignIn]"_s);
    router->go(u"/home"_s);
    return;
  }
  router->go(u"/profile-setup"_s,
             std::make_shared<const ProfileSetupArgs>(ProfileSetupArgs{phone, *registrationToken}));
}

QCoro::Task<> OtpScreen::finishPasswordLogin(QString phone, QString password, QString passwordToken) {
  auto alive = lifetime_.token();
  foundation::ProviderContainer* container = &container_;
  // The password screen below normally keeps this member alive; hold it for the attempt in any case.
  foundation::Subscription keep =
      container->listen(passwordLoginControllerProvider(phone), [](const auto&, const auto&) {});
  auto passwordLogin = container->read(passwordLoginControllerProvider(phone).notifier());
  const PasswordLoginOutcome outcome = co_await passwordLogin->login(password, passwordToken);
  if (!alive) co_return;
  auto router = container->read(appRouterProvider);
  if (outcome == PasswordLoginOutcome::loggedIn) {
    router->go(u"/home"_s);
  } else {
    router->go(u"/auth/password-login"_s,
               std::make_shared<const PasswordLoginArgs>(PasswordLoginArgs{phone, true}));
  }
}

void OtpScreen::resend() {
  const auto& l10n = AuthSigninStrings::of(this);
  OtpResendTexts texts(l10n.signInOtpNetwork(), l10n.signInOtpResendWait(), l10n.signInPhoneSendFailed());
  auto controller = this->controller();
  foundation::spawn(controller->resend(controller->state().pushDelivery, std::move(texts)), u"[SignIn]"_s);
}

void OtpScreen::back() {
  foundation::spawn(BackNavigation::popOrGo(container_, this, u"/auth/phone"_s), u"[SignIn]"_s);
}

void OtpScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  requestDesktopAutofocus(codeField_->focusNode(),
                          [self = QPointer<OtpScreen>(this)] { return self && self->isVisible(); });
}

void OtpScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  page_->setGeometry(rect());
}

}  // namespace halvoren
