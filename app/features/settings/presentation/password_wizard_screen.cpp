#include "app/features/settings/presentation/password_wizard_screen.h"

#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/inputs/desktop_autofocus.h"
#include "app/core/ui/inputs/focus_node.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/inputs/press_beside_controls.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/home/application/current_user_profile.h"
#include "app/features/settings/application/password_mutation_controller.h"
#include "app/features/settings/domain/password_policy.h"
#include "app/features/settings/presentation/password_strength_bar.h"
#include "app/l10n/settings_password_strings.h"

#include "foundation/async/spawn.h"
#include "foundation/http/http_exception.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kWizardArea = u"[PasswordWizard]"_s;
constexpr int kWizardWidth = 480;
constexpr int kCodeMaxLength = 8;
constexpr int kCodeMinLength = 4;
constexpr int kUnderFieldGap = 12;

// Keeps the previous value when an edit would bring in anything but ASCII digits.
TextEditingValue digitsOnly(const TextEditingValue& oldValue, const TextEditingValue& newValue) {
  for (QChar c : newValue.text) {
    if (c < u'0' || c > u'9') return oldValue;
  }
  return newValue;
}

// A box that keeps what it holds 12 below the field above it; hidden together with its content.
QWidget* spacedBox(QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, kUnderFieldGap, 0, 0);
  column->setSpacing(0);
  return box;
}

}  // namespace

QList<PasswordWizardStep> passwordWizardSteps(PasswordWizardMode mode, bool recovery) {
  switch (mode) {
    case PasswordWizardMode::create:
      return {PasswordWizardStep::newPassword, PasswordWizardStep::repeatPassword};
    case PasswordWizardMode::change:
      return {recovery ? PasswordWizardStep::otpRecovery : PasswordWizardStep::currentPassword,
              PasswordWizardStep::newPassword, PasswordWizardStep::repeatPassword};
    case PasswordWizardMode::remove:
      return {PasswordWizardStep::currentPassword};
  }
  return {};
}

PasswordWizardScreen::PasswordWizardScreen(foundation::ProviderContainer& container, PasswordWizardMode mode,
                                           QWidget* parent)
    : QWidget(parent), scope_(container, this), mode_(mode) {
  setObjectName(u"password-wizard-screen"_s);
  QPointer<PasswordWizardScreen> self(this);

  auto* bar = new HalvorenAppBar(this);
  topBar_ = bar->topBar();
  topBar_->setOnBack([self] {
    if (self) self->back();
  });

  ScrollPage body =
      makeScrollPage(this, {.maxWidth = kWizardWidth, .margins = {16, 12, 16, 24}, .spacing = 0});
  addCurrentPassword(body);
  addCode(body);
  addNewPassword(body);
  body.layout->addSpacing(24);
  submit_ = new PrimaryButton(QString(), body.column);
  submit_->setObjectName(u"password-wizard-submit"_s);
  body.layout->addWidget(submit_);
  body.layout->addStretch(1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  layout->addWidget(body.area, 1);

  for (TextEditingController* text : {&current_, &code_, &new_, &repeat_}) {
    connect(text, &TextEditingController::changed, this, [self] {
      if (self) self->onFieldChanged();
    });
  }
  // Loads the profile early: the phone it holds is what a new password must not equal.
  scope_.watch(
      currentUserProfileProvider, [](const auto&) {}, [](std::exception_ptr) {});
  scope_.watch(passwordMutationControllerProvider, [self](const PasswordMutationState& state) {
    if (!self) return;
    self->state_ = state;
    self->render();
  });
  render();
}

// The current password and "Forgot it?".
void PasswordWizardScreen::addCurrentPassword(const ScrollPage& body) {
  QPointer<PasswordWizardScreen> self(this);
  currentField_ = passwordField(&current_, u"password-wizard-current"_s);
  currentField_->setAutofillHints({u"password"_s});
  body.layout->addWidget(currentField_);
  forgotBox_ = spacedBox(body.column);
  forgot_ = new KitTextButton(forgotBox_);
  forgot_->setObjectName(u"password-wizard-forgot"_s);
  forgot_->setStyle(TextStyles::calloutSemibold, [](const QWidget* w) { return colors(w).accent; });
  forgot_->setOnTap([self] {
    if (self) self->forgotCurrentPassword();
  });
  forgotBox_->layout()->addWidget(forgot_);
  forgotBox_->layout()->setAlignment(forgot_, Qt::AlignLeft);
  body.layout->addWidget(forgotBox_);
}

// The code sent to the phone.
void PasswordWizardScreen::addCode(const ScrollPage& body) {
  const auto& texts = SettingsPasswordStrings::of(this);
  QPointer<PasswordWizardScreen> self(this);
  codeField_ = new HalvorenTextField(texts.passwordWizardCodeLabel(), &code_, body.column);
  codeField_->setObjectName(u"password-wizard-code"_s);
  codeField_->setKeyboardType(KeyboardKind::number);
  codeField_->setInputFormatters({digitsOnly});
  codeField_->setMaxLength(kCodeMaxLength);
  codeField_->setMaxLines(1);
  codeField_->setEnableSuggestions(false);
  codeField_->setAutocorrect(false);
  codeField_->setAutofillHints({u"oneTimeCode"_s});
  codeField_->setAutofocus(true);
  codeField_->setOnSubmitted([self](const QString&) {
    if (self) self->submitStep();
  });
  body.layout->addWidget(codeField_);
}

// The new password with its strength, and the new password again.
void PasswordWizardScreen::addNewPassword(const ScrollPage& body) {
  newField_ = passwordField(&new_, u"password-wizard-new"_s);
  newField_->setAutofillHints({u"newPassword"_s});
  newField_->setMaxLength(kPasswordMaxLength);
  body.layout->addWidget(newField_);
  strengthBox_ = spacedBox(body.column);
  strength_ = new PasswordStrengthBar(strengthBox_);
  strengthBox_->layout()->addWidget(strength_);
  body.layout->addWidget(strengthBox_);

  repeatField_ = passwordField(&repeat_, u"password-wizard-repeat"_s);
  repeatField_->setAutofillHints({u"newPassword"_s});
  repeatField_->setMaxLength(kPasswordMaxLength);
  body.layout->addWidget(repeatField_);
}

PasswordWizardScreen::~PasswordWizardScreen() { lifetime_.end(); }

HalvorenTextField* PasswordWizardScreen::passwordField(TextEditingController* text, const QString& key) {
  auto* field = new HalvorenTextField(QString(), text, this);
  field->setObjectName(key);
  field->setObscureText(true);
  field->setShowObscureToggle(true);
  field->setEnableSuggestions(false);
  field->setAutocorrect(false);
  field->setMaxLines(1);
  field->setAutofocus(true);
  QPointer<PasswordWizardScreen> self(this);
  field->setOnSubmitted([self](const QString&) {
    if (self) self->submitStep();
  });
  return field;
}

std::shared_ptr<PasswordMutationController> PasswordWizardScreen::controller() const {
  return scope_.read(passwordMutationControllerProvider.notifier());
}

PasswordWizardStep PasswordWizardScreen::currentStep() const {
  const QList<PasswordWizardStep> steps = passwordWizardSteps(mode_, recovery_);
  return steps.at(std::clamp<int>(stepIndex_, 0, int(steps.size()) - 1));
}

HalvorenTextField* PasswordWizardScreen::fieldOf(PasswordWizardStep step) const {
  switch (step) {
    case PasswordWizardStep::currentPassword:
      return currentField_;
    case PasswordWizardStep::otpRecovery:
      return codeField_;
    case PasswordWizardStep::newPassword:
      return newField_;
    case PasswordWizardStep::repeatPassword:
      return repeatField_;
  }
  return currentField_;
}

QString PasswordWizardScreen::title() const {
  const auto& texts = SettingsPasswordStrings::of(this);
  switch (currentStep()) {
    case PasswordWizardStep::repeatPassword:
      return texts.passwordWizardRepeatTitle();
    case PasswordWizardStep::newPassword:
      return texts.passwordWizardCreateTitle();
    case PasswordWizardStep::currentPassword:
      if (mode_ == PasswordWizardMode::remove) return texts.passwordWizardDeleteTitle();
      return texts.passwordWizardCurrentTitle();
    case PasswordWizardStep::otpRecovery:
      return texts.passwordWizardCurrentTitle();
  }
  return {};
}

std::optional<QString> PasswordWizardScreen::localError() const {
  if (!localError_) return std::nullopt;
  if (localError_->violation) return violationMessage(*localError_->violation);
  return SettingsPasswordStrings::of(this).passwordWizardMismatch();
}

std::optional<QString> PasswordWizardScreen::fieldError() const {
  if (localError_) return localError();
  return serverErrorMessage(state_);
}

std::optional<QString> PasswordWizardScreen::serverErrorMessage(const PasswordMutationState& state) const {
  if (!state.error) return std::nullopt;
  const auto& texts = SettingsPasswordStrings::of(this);
  switch (*state.error) {
    case PasswordMutationError::currentPasswordInvalid:
      return texts.passwordWizardWrongPassword();
    case PasswordMutationError::rateLimited:
      return texts.passwordWizardRateLimited();
    case PasswordMutationError::network:
      return texts.passwordWizardNetwork();
    case PasswordMutationError::generic:
      if (state.serverMessage && !state.serverMessage->isEmpty()) return state.serverMessage;
      return texts.passwordWizardSaveFailed();
  }
  return std::nullopt;
}

QString PasswordWizardScreen::violationMessage(PasswordViolation violation) const {
  const auto& texts = SettingsPasswordStrings::of(this);
  switch (violation) {
    case PasswordViolation::tooShort:
      return texts.passwordWizardTooShort();
    case PasswordViolation::tooLong:
      return texts.passwordWizardTooLong();
    case PasswordViolation::equalsPhone:
      return texts.passwordWizardEqualsPhone();
    case PasswordViolation::tooSimple:
      return texts.passwordWizardTooSimple();
  }
  return {};
}

QString PasswordWizardScreen::phone() const {
  const foundation::AsyncValue<api::UserProfileResponse> profile = scope_.read(currentUserProfileProvider);
  if (const api::UserProfileResponse* value = profile.valueOrNull()) return value->phone;
  return QString();
}

void PasswordWizardScreen::render() {
  const auto& texts = SettingsPasswordStrings::of(this);
  const PasswordWizardStep step = currentStep();
  const bool submitting = state_.isSubmitting;
  topBar_->setTitle(title());

  currentField_->setLabel(texts.passwordWizardCurrentLabel());
  newField_->setLabel(texts.passwordWizardNewLabel());
  repeatField_->setLabel(texts.passwordWizardRepeatLabel());
  codeField_->setLabel(texts.passwordWizardCodeLabel());
  for (HalvorenTextField* field : {currentField_, newField_, repeatField_})
    field->setPasswordLabels(texts.passwordWizardShow(), texts.passwordWizardHide());
  forgot_->setText(texts.passwordWizardForgot());

  const std::optional<QString> error = fieldError();
  for (PasswordWizardStep each : {PasswordWizardStep::currentPassword, PasswordWizardStep::otpRecovery,
                                  PasswordWizardStep::newPassword, PasswordWizardStep::repeatPassword}) {
    HalvorenTextField* field = fieldOf(each);
    field->setVisible(each == step);
    field->setEnabled(!submitting);
    field->setErrorText(each == step ? error : std::nullopt);
  }
  newField_->setHelperText(error ? std::nullopt : std::optional<QString>(texts.passwordWizardNewNote()));
  forgotBox_->setVisible(step == PasswordWizardStep::currentPassword && mode_ == PasswordWizardMode::change);
  forgot_->setEnabled(!submitting);
  const QString typed = passwordTrimmed(new_.text());
  strengthBox_->setVisible(step == PasswordWizardStep::newPassword && !typed.isEmpty());
  if (!typed.isEmpty()) strength_->setStrength(gradePassword(typed));

  if (mode_ == PasswordWizardMode::remove)
    submit_->setLabel(texts.passwordWizardDelete());
  else if (step == PasswordWizardStep::repeatPassword)
    submit_->setLabel(texts.passwordWizardSave());
  else
    submit_->setLabel(texts.passwordWizardContinue());
  submit_->setLoading(submitting);
  QPointer<PasswordWizardScreen> self(this);
  submit_->setOnPressed(submitting ? std::function<void()>() : std::function<void()>([self] {
    if (self) self->submitStep();
  }));

  if (focusedStep_ != stepIndex_) {
    focusedStep_ = stepIndex_;
    QPointer<HalvorenTextField> field(fieldOf(step));
    requestDesktopAutofocus(field->focusNode(), [self, field] {
      return self && field && self->isVisible() && field->isVisible();
    });
  }
}

void PasswordWizardScreen::onFieldChanged() {
  if (finished_) return;
  localError_.reset();
  // Clearing a shown server error renders through the watch; the strength bar follows the text here.
  render();
  controller()->clearError();
}

void PasswordWizardScreen::setStep(int index) {
  stepIndex_ = index;
  localError_.reset();
  render();
}

void PasswordWizardScreen::goNext() { setStep(stepIndex_ + 1); }

void PasswordWizardScreen::back() {
  if (stepIndex_ == 0) {
    foundation::spawn(BackNavigation::popOrHome(scope_.container(), this), kWizardArea);
    return;
  }
  setStep(stepIndex_ - 1);
}

void PasswordWizardScreen::submitStep() {
  if (state_.isSubmitting || finished_) return;
  switch (currentStep()) {
    case PasswordWizardStep::currentPassword:
      if (mode_ == PasswordWizardMode::remove) {
        foundation::spawn(submitDelete(), kWizardArea);
      } else if (!current_.text().isEmpty()) {
        goNext();
      }
      return;
    case PasswordWizardStep::otpRecovery:
      if (passwordTrimmed(code_.text()).size() >= kCodeMinLength) goNext();
      return;
    case PasswordWizardStep::newPassword:
      if (const std::optional<PasswordViolation> broken = validatePassword(new_.text(), phone())) {
        localError_ = LocalError{broken};
        render();
      } else {
        goNext();
      }
      return;
    case PasswordWizardStep::repeatPassword:
      if (passwordTrimmed(repeat_.text()) == passwordTrimmed(new_.text())) {
        foundation::spawn(submitSet(), kWizardArea);
      } else {
        // Cleared first: the clearing is an edit, and edits remove the error shown.
        repeat_.clear();
        localError_ = LocalError{};
        render();
      }
      return;
  }
}

QCoro::Task<> PasswordWizardScreen::submitSet() {
  const bool change = mode_ == PasswordWizardMode::change;
  const QString fresh = passwordTrimmed(new_.text());
  const std::optional<QString> current =
      change && !recovery_ ? std::optional<QString>(current_.text()) : std::nullopt;
  const std::optional<QString> code =
      change && recovery_ ? std::optional<QString>(passwordTrimmed(code_.text())) : std::nullopt;
  auto alive = lifetime_.token();
  auto controller = this->controller();
  const bool accepted = co_await controller->setPassword(current, fresh, code);
  if (!alive) co_return;
  if (accepted) {
    const auto& texts = SettingsPasswordStrings::of(this);
    finishSuccess(change ? texts.passwordWizardChanged() : texts.passwordWizardSet());
    co_return;
  }
  if (controller->state().error == PasswordMutationError::currentPasswordInvalid && !recovery_) {
    // The error is the controller's, so moving back keeps it on the current-password field.
    stepIndex_ = 0;
    render();
  }
}

QCoro::Task<> PasswordWizardScreen::submitDelete() {
  auto alive = lifetime_.token();
  auto controller = this->controller();
  const bool accepted = co_await controller->deletePassword(current_.text());
  if (!alive || !accepted) co_return;
  finishSuccess(SettingsPasswordStrings::of(this).passwordWizardDeleted());
}

void PasswordWizardScreen::finishSuccess(const QString& message) {
  finished_ = true;
  AppOverlay* overlay = AppOverlay::of(this);
  foundation::spawn(BackNavigation::popOrHome(scope_.container(), this), kWizardArea);
  showAppToastVia(overlay, message, {.kind = FeedbackKind::success});
}

void PasswordWizardScreen::forgotCurrentPassword() {
  if (mode_ != PasswordWizardMode::change || currentStep() != PasswordWizardStep::currentPassword) return;
  foundation::spawn(runForgot(), kWizardArea);
}

QCoro::Task<> PasswordWizardScreen::runForgot() {
  auto alive = lifetime_.token();
  QPointer<AppOverlay> overlay = AppOverlay::of(this);
  const auto& texts = SettingsPasswordStrings::of(this);
  const QString wait = texts.passwordWizardResendWait();
  const QString failed = texts.passwordWizardSaveFailed();
  std::optional<QString> failure;
  try {
    co_await controller()->requestChangeCode();
  } catch (const foundation::HttpException& e) {
    failure = e.response() && e.response()->statusCode == 429 ? wait : failed;
  } catch (...) {
    failure = failed;
  }
  if (failure) {
    showAppToastVia(overlay, *failure, {.kind = FeedbackKind::error});
    co_return;
  }
  if (!alive) co_return;
  recovery_ = true;
  setStep(0);
}

void PasswordWizardScreen::mousePressEvent(QMouseEvent* event) {
  dropKeyboardOnPressBeside(this, event);
  QWidget::mousePressEvent(event);
}

void PasswordWizardScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) render();
}

}  // namespace halvoren
