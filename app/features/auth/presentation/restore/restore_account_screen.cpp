#include "app/features/auth/presentation/restore/restore_account_screen.h"

#include "app/core/navigation/app_router.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/inputs/otp_field.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/auth/presentation/reset/recovery_form_page.h"
#include "app/l10n/auth_recovery_strings.h"
#include "foundation/async/spawn.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace halvoren {

namespace {

const QString kArea = u"[RESTORE]"_s;
constexpr TextStyle kTitleStyle{28, QFont::Bold};
constexpr TextStyle kExpiredTitleStyle{22, QFont::Bold};
constexpr TextStyle kErrorStyle{13, QFont::Normal};
constexpr int kExpiredIconSize = 62;

class ExpiredIcon : public QWidget {
 public:
  explicit ExpiredIcon(QWidget* parent) : QWidget(parent) {
    setFixedSize(kExpiredIconSize + 16, kExpiredIconSize + 16);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintIcon(painter, QRectF(rect()), Icons::warningCircle, kExpiredIconSize, colors(this).textSecondary);
  }
};

KitLabel* centred(QString key, TextStyle style, KitLabel::ColorOf color, QWidget* parent) {
  auto* label = new KitLabel(QString(), style, std::move(color), parent);
  label->setObjectName(key);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label->setMaxLines(8);
  return label;
}

}  // namespace

RestoreAccountScreen::RestoreAccountScreen(foundation::ProviderContainer& container, QString phone,
                                           QWidget* parent)
    : QWidget(parent), scope_(container, this), phone_(std::move(phone)) {
  setObjectName(u"restore-account-screen"_s);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  page_ = new RecoveryFormPage(480, this);
  outer->addWidget(page_);
  page_->appBar()->topBar()->setOnBack([this] { scope_.read(appRouterProvider)->replace(u"/auth/phone"_s); });

  QWidget* host = page_->body()->parentWidget();
  page_->body()->addWidget(buildForm(host));
  page_->body()->addWidget(buildExpired(host));
  page_->body()->addStretch(1);

  connect(&code_, &TextEditingController::changed, this, [this] { render(); });
  connect(&password_, &TextEditingController::changed, this, [this] { render(); });
  scope_.watch(restoreAccountControllerProvider(phone_), [this](const RestoreAccountState& state) {
    state_ = state;
    render();
  });
}

// The code (and, when the account has one, the password) with its texts and buttons.
QWidget* RestoreAccountScreen::buildForm(QWidget* host) {
  const auto primaryText = [](const QWidget* w) { return colors(w).textPrimary; };
  const auto secondaryText = [](const QWidget* w) { return colors(w).textSecondary; };
  formView_ = new QWidget(host);
  auto* form = new QVBoxLayout(formView_);
  form->setContentsMargins(0, 0, 0, 0);
  form->setSpacing(0);
  title_ = centred(u"restore-title"_s, kTitleStyle, primaryText, formView_);
  form->addWidget(title_);
  form->addSpacing(12);
  intro_ = centred(u"restore-intro"_s, TextStyles::callout, secondaryText, formView_);
  form->addWidget(intro_);
  form->addSpacing(24);
  sentTo_ = centred(u"restore-sent-to"_s, TextStyles::callout, secondaryText, formView_);
  form->addWidget(sentTo_);
  form->addSpacing(16);
  codeField_ = new OtpField(&code_, formView_, kCodeLength);
  codeField_->setLabelledBy(sentTo_);
  codeField_->setAutofocus(true);
  codeField_->setOnCompleted([this](const QString&) {
    if (!state_.passwordRequired) submit();
  });
  form->addWidget(codeField_, 0, Qt::AlignHCenter);
  form->addSpacing(16);
  passwordNote_ = centred(u"restore-password-note"_s, TextStyles::footnote, secondaryText, formView_);
  form->addWidget(passwordNote_);
  form->addSpacing(8);
  passwordField_ = new HalvorenTextField(QString(), &password_, formView_);
  passwordField_->setObjectName(u"restore-password"_s);
  passwordField_->setObscureText(true);
  passwordField_->setShowObscureToggle(true);
  passwordField_->setOnSubmitted([this](const QString&) { submit(); });
  form->addWidget(passwordField_);
  form->addSpacing(12);
  error_ = centred(
      u"restore-error"_s, kErrorStyle, [](const QWidget* w) { return colors(w).error; }, formView_);
  form->addWidget(error_);
  form->addSpacing(12);
  resend_ = new KitTextButton(formView_);
  resend_->setObjectName(u"restore-resend"_s);
  resend_->setStyle(TextStyles::calloutSemibold, [](const QWidget* w) { return colors(w).accent; });
  resend_->setOnTap([this] { sendCode(); });
  form->addWidget(resend_, 0, Qt::AlignHCenter);
  resendCountdown_ = centred(u"restore-resend-countdown"_s, TextStyles::callout, secondaryText, formView_);
  form->addWidget(resendCountdown_);
  form->addSpacing(16);
  submit_ = new PrimaryButton(QString(), formView_);
  submit_->setObjectName(u"restore-submit"_s);
  form->addWidget(submit_);
  sendCode_ = new PrimaryButton(QString(), formView_);
  sendCode_->setObjectName(u"restore-send-code"_s);
  form->addWidget(sendCode_);
  return formView_;
}

// Shown once the restore window has closed.
QWidget* RestoreAccountScreen::buildExpired(QWidget* host) {
  const auto primaryText = [](const QWidget* w) { return colors(w).textPrimary; };
  const auto secondaryText = [](const QWidget* w) { return colors(w).textSecondary; };
  expiredView_ = new QWidget(host);
  auto* expired = new QVBoxLayout(expiredView_);
  expired->setContentsMargins(0, 0, 0, 0);
  expired->setSpacing(0);
  expired->addWidget(new ExpiredIcon(expiredView_), 0, Qt::AlignHCenter);
  expired->addSpacing(16);
  expiredTitle_ = centred(u"restore-expired-title"_s, kExpiredTitleStyle, primaryText, expiredView_);
  expired->addWidget(expiredTitle_);
  expired->addSpacing(12);
  expiredMessage_ = centred(u"restore-expired-message"_s, TextStyles::body, secondaryText, expiredView_);
  expired->addWidget(expiredMessage_);
  expired->addSpacing(32);
  backToStart_ = new PrimaryButton(QString(), expiredView_);
  backToStart_->setObjectName(u"restore-back-to-start"_s);
  backToStart_->setOnPressed([this] { scope_.read(appRouterProvider)->replace(u"/market"_s); });
  expired->addWidget(backToStart_);
  return expiredView_;
}

RestoreAccountScreen::~RestoreAccountScreen() { lifetime_.end(); }

std::shared_ptr<RestoreAccountController> RestoreAccountScreen::controller() const {
  return scope_.read(restoreAccountControllerProvider(phone_).notifier());
}

QString RestoreAccountScreen::formatMmSs(int seconds) {
  const int s = std::max(0, seconds);
  return QString::number(s / 60) + u":"_s + QStringLiteral("%1").arg(s % 60, 2, 10, QLatin1Char('0'));
}

RestoreSendMessages RestoreAccountScreen::sendMessages() const {
  const auto& t = AuthRecoveryStrings::of(this);
  return {t.restoreErrorNetwork(), t.restoreSendWait(), t.restoreSendFailed()};
}

RestoreSubmitMessages RestoreAccountScreen::submitMessages() const {
  const auto& t = AuthRecoveryStrings::of(this);
  return {t.restoreErrorInvalidCode(),  t.restoreErrorCodeExpired(), t.restoreErrorAttemptsExceeded(),
          t.restoreErrorWaitMinute(),   t.restoreErrorNetwork(),     t.restoreErrorFailed(),
          t.restoreErrorWrongPassword()};
}

void RestoreAccountScreen::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) render();
  QWidget::changeEvent(event);
}

void RestoreAccountScreen::render() {
  const auto& t = AuthRecoveryStrings::of(this);
  formView_->setVisible(!state_.notInGrace);
  expiredView_->setVisible(state_.notInGrace);
  expiredTitle_->setText(t.restoreExpiredTitle());
  expiredMessage_->setText(t.restoreExpiredMessage());
  backToStart_->setLabel(t.restoreBackToStart());

  title_->setText(t.restoreTitle());
  intro_->setText(t.restoreIntro());
  sentTo_->setVisible(state_.codeSent);
  sentTo_->setText(t.restoreCodeSentTo(phone_));
  codeField_->setVisible(state_.codeSent);
  codeField_->setHasError(state_.inlineError.has_value());
  codeField_->setEnabled(!state_.isSubmitting);
  const bool showPassword = state_.codeSent && state_.passwordRequired;
  passwordNote_->setVisible(showPassword);
  passwordNote_->setText(t.restorePasswordNote());
  passwordField_->setVisible(showPassword);
  passwordField_->setLabel(t.restorePasswordLabel());
  passwordField_->setPasswordLabels(t.restoreShowPassword(), t.restoreHidePassword());
  passwordField_->setEnabled(!state_.isSubmitting);
  error_->setVisible(state_.inlineError.has_value());
  error_->setText(state_.inlineError.value_or(QString()));

  const bool counting = state_.resendSecondsLeft > 0;
  resend_->setVisible(state_.codeSent && !counting);
  resend_->setText(t.restoreResend());
  resendCountdown_->setVisible(state_.codeSent && counting);
  resendCountdown_->setText(t.restoreResendIn(formatMmSs(state_.resendSecondsLeft)));

  submit_->setVisible(state_.codeSent);
  submit_->setLabel(t.restoreSubmit());
  submit_->setLoading(state_.isSubmitting);
  const bool canSubmit = code_.text().size() == kCodeLength &&
                         (!state_.passwordRequired || !password_.text().isEmpty()) && !state_.isSubmitting;
  submit_->setOnPressed(canSubmit ? std::function<void()>([this] { submit(); }) : std::function<void()>());

  sendCode_->setVisible(!state_.codeSent);
  sendCode_->setLabel(counting ? t.restoreResendIn(formatMmSs(state_.resendSecondsLeft))
                               : t.restoreGetCode());
  sendCode_->setLoading(state_.isSending);
  const bool canSend = !state_.isSending && !counting;
  sendCode_->setOnPressed(canSend ? std::function<void()>([this] { sendCode(); }) : std::function<void()>());
}

void RestoreAccountScreen::sendCode() { controller()->sendCode(sendMessages()); }

void RestoreAccountScreen::submit() { foundation::spawn(runSubmit(), kArea); }

QCoro::Task<> RestoreAccountScreen::runSubmit() {
  auto alive = lifetime_.token();
  const bool passwordWasRequired = state_.passwordRequired;
  const QString code = code_.text();
  const std::optional<QString> password =
      state_.passwordRequired ? std::optional<QString>(password_.text()) : std::nullopt;
  const RestoreSubmitMessages messages = submitMessages();
  auto controller = this->controller();
  const bool restored = co_await controller->submit(code, password, messages);
  if (!alive) co_return;
  if (restored) {
    scope_.read(appRouterProvider)->replace(u"/home"_s);
    co_return;
  }
  if (!state_.passwordRequired) co_return;
  // A first password request and a wrong password both use up the code; another refusal keeps it.
  if (passwordWasRequired && state_.inlineError != messages.wrongPassword) co_return;
  code_.clear();
}

}  // namespace halvoren
