#include "app/features/auth/presentation/reset/password_reset_confirm_screen.h"

#include "app/core/navigation/app_router.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/dialogs/halvoren_dialog.h"
#include "app/core/ui/inputs/otp_field.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/auth/domain/args/password_login_args.h"
#include "app/features/auth/presentation/reset/recovery_form_page.h"
#include "app/l10n/auth_recovery_strings.h"
#include "foundation/async/spawn.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace halvoren {

namespace {

constexpr TextStyle kTitleStyle{28, QFont::Bold};
const QString kArea = u"[PasswordReset]"_s;

}  // namespace

PasswordResetConfirmScreen::PasswordResetConfirmScreen(foundation::ProviderContainer& container,
                                                       ResetConfirmArgs args, QWidget* parent)
    : QWidget(parent), scope_(container, this), args_(std::move(args)) {
  setObjectName(u"password-reset-confirm-screen"_s);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  page_ = new RecoveryFormPage(480, this);
  outer->addWidget(page_);
  page_->appBar()->topBar()->setOnBack([this] {
    auto router = scope_.read(appRouterProvider);
    if (router->canPop()) {
      router->pop();
    } else {
      router->go(u"/auth/phone"_s);
    }
  });

  QWidget* host = page_->body()->parentWidget();
  auto* body = page_->body();
  title_ = new KitLabel(
      QString(), kTitleStyle, [](const QWidget* w) { return colors(w).textPrimary; }, host);
  title_->setObjectName(u"reset-confirm-title"_s);
  title_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  title_->setMaxLines(2);
  body->addWidget(title_);
  body->addSpacing(12);
  prompt_ = new KitLabel(
      QString(), TextStyles::callout, [](const QWidget* w) { return colors(w).textSecondary; }, host);
  prompt_->setObjectName(u"reset-confirm-prompt"_s);
  prompt_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  prompt_->setMaxLines(4);
  body->addWidget(prompt_);
  body->addSpacing(24);
  field_ = new OtpField(&code_, host, kCodeLength);
  field_->setLabelledBy(prompt_);
  field_->setAutofocus(true);
  field_->setOnCompleted([this](const QString&) { submit(); });
  body->addWidget(field_, 0, Qt::AlignHCenter);
  body->addSpacing(12);
  error_ = new KitLabel(
      QString(), TextStyles::footnote, [](const QWidget* w) { return colors(w).error; }, host);
  error_->setObjectName(u"reset-confirm-error"_s);
  error_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  error_->setMaxLines(4);
  body->addWidget(error_);
  body->addSpacing(24);
  confirm_ = new PrimaryButton(QString(), host);
  confirm_->setObjectName(u"reset-confirm-submit"_s);
  body->addWidget(confirm_);
  body->addStretch(1);

  // The field reports edits (not caret moves) before it reports a completed code, so the error of the
  // previous attempt is gone before the next one starts.
  field_->setOnChanged([this](const QString&) {
    scope_.read(passwordResetConfirmControllerProvider(args_.resetToken).notifier())->clearError();
    render();
  });
  scope_.watch(passwordResetConfirmControllerProvider(args_.resetToken),
               [this](const PasswordResetConfirmState& state) {
                 state_ = state;
                 render();
               });
}

std::optional<QString> PasswordResetConfirmScreen::errorText(const PasswordResetConfirmState& state,
                                                             const AuthRecoveryStrings& texts) {
  if (!state.error) return std::nullopt;
  switch (*state.error) {
    case ResetConfirmError::invalidCode:
      return texts.authResetConfirmWrongCode();
    case ResetConfirmError::rateLimited:
      return texts.authResetConfirmRateLimited();
    case ResetConfirmError::generic:
      return state.serverMessage.value_or(texts.authResetConfirmWrongCode());
    case ResetConfirmError::network:
      return std::nullopt;
  }
  return std::nullopt;
}

void PasswordResetConfirmScreen::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) render();
  QWidget::changeEvent(event);
}

void PasswordResetConfirmScreen::render() {
  const auto& texts = AuthRecoveryStrings::of(this);
  title_->setText(texts.authResetConfirmTitle());
  prompt_->setText(texts.authResetConfirmPrompt(args_.phoneE164));
  const auto error = errorText(state_, texts);
  error_->setVisible(error.has_value());
  error_->setText(error.value_or(QString()));
  field_->setHasError(error.has_value());
  field_->setEnabled(!state_.isSubmitting);
  confirm_->setLabel(texts.authResetConfirmButton());
  confirm_->setLoading(state_.isSubmitting);
  if (!state_.isSubmitting && code_.text().size() == kCodeLength) {
    confirm_->setOnPressed([this] { submit(); });
  } else {
    confirm_->setOnPressed({});
  }
}

void PasswordResetConfirmScreen::submit() { foundation::spawn(runSubmit(code_.text()), kArea); }

QCoro::Task<> PasswordResetConfirmScreen::runSubmit(QString code) {
  QPointer<QWidget> alive(this);
  QPointer<QWidget> window(this->window());
  auto* container = &scope_.container();
  const QString phone = args_.phoneE164;
  auto controller = scope_.read(passwordResetConfirmControllerProvider(args_.resetToken).notifier());
  const ResetConfirmOutcome outcome = co_await controller->submit(code);
  if (outcome == ResetConfirmOutcome::done) {
    // The redirect may already have closed this screen: the offer lives on the window.
    if (window) co_await offerNewPasswordThenHome(container, window.data());
    co_return;
  }
  if (!alive) co_return;
  if (outcome == ResetConfirmOutcome::gone) {
    container->read(appRouterProvider)
        ->go(u"/auth/password-login"_s,
             std::make_shared<const PasswordLoginArgs>(PasswordLoginArgs{phone, false}));
  }
}

QCoro::Task<> PasswordResetConfirmScreen::offerNewPasswordThenHome(foundation::ProviderContainer* container,
                                                                   QWidget* window) {
  QPointer<QWidget> context(window);
  const auto& texts = AuthRecoveryStrings::of(window);
  auto accepted = std::make_shared<bool>(false);
  HalvorenDialogOptions options;
  options.onPrimary = [accepted](QWidget* dialog) {
    *accepted = true;
    closeModal(dialog);
  };
  options.secondaryLabel = texts.authResetNewPasswordLater();
  co_await showHalvorenDialog(window, Icons::lock, texts.authResetNewPasswordTitle(),
                              texts.authResetNewPasswordMessage(), texts.authResetNewPasswordCreate(),
                              options);
  if (!context) co_return;
  auto router = container->read(appRouterProvider);
  router->go(u"/home"_s);
  if (*accepted) foundation::spawn(router->push(kPasswordWizardPath), kArea);
}

}  // namespace halvoren
