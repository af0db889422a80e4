#include "app/features/auth/presentation/service_login/service_login_screen.h"

#include "app/core/navigation/app_router.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/banners/network_error_banner.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/ui/inputs/desktop_autofocus.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/toolbars/auth_top_bar_check_button.h"
#include "app/features/auth/application/service_login_controller.h"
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

ServiceLoginScreen::ServiceLoginScreen(foundation::ProviderContainer& container, QString phoneE164,
                                       QWidget* parent)
    : QWidget(parent), container_(container), phone_(std::move(phoneE164)), scope_(container, this) {
  setObjectName(u"service-login-screen"_s);
  const auto& l10n = AuthSigninStrings::of(this);

  auto* form = new QWidget;
  auto* column = new QVBoxLayout(form);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* title = new KitLabel(
      l10n.signInServiceTitle(), kTitleStyle, [](const QWidget* w) { return kitColors(w).labelPrimary; },
      form);
  title->setAlignment(Qt::AlignHCenter);
  column->addWidget(title);
  column->addSpacing(16);
  auto* prompt = new KitLabel(
      l10n.signInServicePrompt() + phone_, TextStyles::callout,
      [](const QWidget* w) { return kitColors(w).labelSecondary; }, form);
  prompt->setAlignment(Qt::AlignHCenter);
  prompt->setMaxLines(4);
  column->addWidget(prompt);
  column->addSpacing(24);

  field_ = new HalvorenTextField(l10n.signInPasswordLabel(), &password_, form);
  field_->setObjectName(u"service-login-field"_s);
  field_->setObscureText(true);
  field_->setShowObscureToggle(false);
  field_->setOnSubmitted([this](const QString&) { submit(); });
  column->addWidget(field_);
  column->addSpacing(16);

  banner_ = new NetworkErrorBanner(l10n.signInNetworkError(), l10n.signInRetry(), form);
  banner_->setObjectName(u"service-login-banner"_s);
  banner_->setOnRetry([this] { submit(); });
  banner_->hide();
  column->addWidget(banner_);
  column->addSpacing(8);

  submit_ = new PrimaryButton(l10n.signInSubmit(), form);
  submit_->setObjectName(u"service-login-submit"_s);
  column->addWidget(submit_);

  check_ = new AuthTopBarCheckButton(l10n.signInSubmit());
  check_->setObjectName(u"service-login-check"_s);
  page_ = new SignInPage(form, {[this] { back(); }, check_, 460}, this);

  connect(&password_, &TextEditingController::changed, this, [this] {
    if (password_.text() == lastPassword_) return;
    lastPassword_ = password_.text();
    controller()->clearInlineError();
    refreshSubmitEnabled();
  });
  scope_.watch(serviceLoginControllerProvider(phone_),
               [this](const ServiceLoginState& state) { apply(state); });
}

std::shared_ptr<ServiceLoginController> ServiceLoginScreen::controller() const {
  return scope_.read(serviceLoginControllerProvider(phone_).notifier());
}

void ServiceLoginScreen::apply(const ServiceLoginState& state) {
  const auto& l10n = AuthSigninStrings::of(this);
  field_->setErrorText(state.inlineError);
  field_->setEnabled(!state.isSubmitting);
  if (state.networkError) {
    auto* fresh = new NetworkErrorBanner(state.networkErrorMessage.value_or(l10n.signInNetworkError()),
                                         l10n.signInRetry());
    fresh->setOnRetry([this] { submit(); });
    fresh->setObjectName(u"service-login-banner"_s);
    // A Retry pressed by keyboard that fails again keeps the keyboard on the new banner's Retry.
    replacePart(banner_, fresh);
    banner_ = fresh;
  }
  banner_->setVisible(state.networkError);
  submit_->setLoading(state.isSubmitting);
  refreshSubmitEnabled();
}

void ServiceLoginScreen::refreshSubmitEnabled() {
  const bool can = !controller()->state().isSubmitting && !password_.text().isEmpty();
  submit_->setOnPressed(can ? std::function<void()>([this] { submit(); }) : std::function<void()>());
  check_->setOnTap(can ? std::function<void()>([this] { submit(); }) : std::function<void()>());
}

void ServiceLoginScreen::submit() {
  const auto& l10n = AuthSigninStrings::of(this);
  ServiceLoginTexts texts(l10n.signInServiceTooMany(), l10n.signInServiceWrongPassword(),
                          l10n.signInNetworkError());
  auto alive = lifetime_.token();
  foundation::ProviderContainer* container = &container_;
  std::function<void()> onSuccess = [alive, container] {
    if (alive) container->read(appRouterProvider)->go(u"/home"_s);
  };
  auto controller = this->controller();
  foundation::spawn(controller->submit(password_.text(), std::move(texts), std::move(onSuccess)),
                    u"[SignIn]"_s);
}

void ServiceLoginScreen::back() {
  foundation::spawn(BackNavigation::popOrGo(container_, this, u"/auth/phone"_s), u"[SignIn]"_s);
}

void ServiceLoginScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  requestDesktopAutofocus(field_->focusNode(),
                          [self = QPointer<ServiceLoginScreen>(this)] { return self && self->isVisible(); });
}

void ServiceLoginScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  page_->setGeometry(rect());
}

}  // namespace halvoren
