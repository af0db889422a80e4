// The password wizard and the security screen against a scripted server under the fake clock: the steps of
// each mode, the rules and mismatch at their fields, what each save sends, where a refusal leaves the wizard,
// the code that stands in for a forgotten password, and the security page's bodies, wizard runs and the
// cancelled reset.
#include "app/features/settings/presentation/password_strength_bar.h"
#include "app/features/settings/presentation/password_wizard_screen.h"
#include "app/features/settings/presentation/settings_password_screens.h"
#include "app/features/settings/presentation/settings_security_screen.h"

#include "app/core/api/api_providers.h"
#include "app/core/api/api_test_support.h"
#include "app/core/navigation/app_router.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/feedback/app_toast.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/features/home/application/current_user_profile.h"

#include "foundation/di/clock_provider.h"
#include "foundation/testing/settle_ui.h"
#include "foundation/testing/widget_keys.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::FakeReply;
using foundation::Json;

using Step = PasswordWizardStep;

const QString kPhone = u"+79991234567"_s;

FakeReply okReply(Json data = nullptr) {
  return FakeReply::json(
      200,
      {{"success", true}, {"data", std::move(data)}, {"error", nullptr}, {"meta", {{"requestId", "r"}}}});
}

QCoro::Task<bool> handledPop() { co_return true; }

class PasswordScreensTest : public testing::ApiClientFixture {
 protected:
  void SetUp() override {
    setApplicationTheme(HalvorenTheme::light());
    api::UserProfileResponse profile;
    profile.username = u"demo"_s;
    profile.phone = kPhone;
    profile.firstName = u"Demo"_s;
    std::vector<foundation::Route> routes;
    for (const QString& path : {u"/home"_s, u"/settings/security"_s, u"/settings/security/password"_s}) {
      routes.push_back(
          foundation::Route::screen(path, [](const foundation::RouteState&) -> QWidget* { return nullptr; }));
    }
    router = std::make_shared<foundation::Router>(
        foundation::Router::Options{std::move(routes), {}, u"/settings/security"_s});
    auto popped = this->popped;
    NearestNavigatorLookup lookup = [popped](QWidget*) -> std::optional<NearestNavigator> {
      NearestNavigator nav;
      nav.maybePop = [popped]() {
        ++*popped;
        return handledPop();
      };
      return nav;
    };
    container = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        apiClientProvider.overrideWithValue(client),
        foundation::clockProvider.overrideWithValue(
            std::shared_ptr<foundation::Clock>(&clock, [](foundation::Clock*) {})),
        currentUserProfileProvider.overrideWithValue(profile),
        nearestNavigatorLookupProvider.overrideWithValue(lookup),
        appRouterProvider.overrideWithValue(router),
    });
    window.resize(420, 820);
    window.show();
  }
  void TearDown() override {
    delete wizard.data();
    delete security.data();
    settle();
    container.reset();
    clearApplicationTheme();
  }
  void settle() { foundation::testing::settleUi(clock); }

  PasswordWizardScreen* openWizard(PasswordWizardMode mode) {
    wizard = new PasswordWizardScreen(*container, mode, &window);
    wizard->resize(window.size());
    wizard->show();
    settle();
    return wizard;
  }
  SettingsSecurityScreen* openSecurity(FakeReply status) {
    transport->enqueue(std::move(status));
    security = new SettingsSecurityScreen(*container, &window);
    security->resize(window.size());
    security->show();
    settle();
    return security;
  }
  template <typename W = QWidget>
  W* find(QWidget* root, const QString& key) const {
    return root->findChild<W*>(key);
  }
  void submit() {
    wizard->submitStep();
    settle();
  }
  void type(TextEditingController& text, const QString& value) {
    text.setText(value);
    settle();
  }
  HalvorenTextField* shownField() const {
    for (auto* field : wizard->findChildren<HalvorenTextField*>())
      if (field->isVisibleTo(wizard)) return field;
    return nullptr;
  }
  QString buttonLabel() const { return find<PrimaryButton>(wizard, u"password-wizard-submit"_s)->label(); }
  Json body(int index) const { return foundation::parseJson(*transport->requests().at(index).body); }
  QString path(int index) const {
    const auto& r = transport->requests().at(index);
    return QString::fromLatin1(r.method) + u' ' + r.url.path();
  }
  // The message of the toast on screen, or empty.
  QString toastText() {
    QWidget* toast = AppOverlay::of(&window)->toast();
    if (!toast) return {};
    auto* body = qobject_cast<AppToast*>(toast);
    if (!body) body = toast->findChild<AppToast*>();
    return body ? body->message() : QString();
  }
  // Taps the dialog action with `key` on screen; false when there is none.
  bool tapDialog(const QString& key) {
    for (auto* action : window.findChildren<TapTarget*>(key)) {
      if (action->isVisible()) {
        action->tap();
        settle();
        return true;
      }
    }
    return false;
  }
  int requestsTo(const QString& requestPath) const {
    int n = 0;
    for (const auto& r : transport->requests()) n += r.url.path() == requestPath;
    return n;
  }

  std::shared_ptr<foundation::Router> router;
  std::shared_ptr<int> popped = std::make_shared<int>(0);
  std::unique_ptr<foundation::ProviderContainer> container;
  QWidget window;
  QPointer<PasswordWizardScreen> wizard;
  QPointer<SettingsSecurityScreen> security;
};

TEST_F(PasswordScreensTest, EachModeHasItsStepsAndAnyOtherExtraCreates) {
  using Mode = PasswordWizardMode;
  EXPECT_EQ(passwordWizardSteps(Mode::create, false), (QList<Step>{Step::newPassword, Step::repeatPassword}));
  EXPECT_EQ(passwordWizardSteps(Mode::change, false),
            (QList<Step>{Step::currentPassword, Step::newPassword, Step::repeatPassword}));
  EXPECT_EQ(passwordWizardSteps(Mode::change, true),
            (QList<Step>{Step::otpRecovery, Step::newPassword, Step::repeatPassword}));
  EXPECT_EQ(passwordWizardSteps(Mode::remove, false), (QList<Step>{Step::currentPassword}));
  EXPECT_EQ(passwordWizardModeFromExtra(std::any(Mode::remove)), Mode::remove);
  for (const std::any& other : {std::any(), std::any(u"change"_s), std::any(2)})
    EXPECT_EQ(passwordWizardModeFromExtra(other), Mode::create);
}

TEST_F(PasswordScreensTest, CreatingChecksTheRulesThenTheRepeatAndSendsTheTrimmedPassword) {
  openWizard(PasswordWizardMode::create);
  EXPECT_EQ(wizard->title(), u"Create a password"_s);
  EXPECT_EQ(shownField()->objectName(), u"password-wizard-new"_s);
  EXPECT_EQ(buttonLabel(), u"Continue"_s);

  struct Rule {
    QString typed;
    QString message;
  };
  const Rule rules[] = {
      {u"   short   "_s, u"Password must be at least 8 characters"_s},
      {QString(65, u'x') + u"y"_s, u"Password must be at most 64 characters"_s},
      {u"79991234567"_s, u"Password must not match your phone number"_s},
      {u"zzzzzzzzz"_s, u"Password is too simple"_s},
  };
  for (const Rule& rule : rules) {
    SCOPED_TRACE(rule.typed.toStdString());
    type(wizard->newPassword(), rule.typed);
    submit();
    EXPECT_EQ(wizard->stepIndex(), 0);
    EXPECT_EQ(shownField()->objectName(), u"password-wizard-new"_s);
    EXPECT_EQ(wizard->fieldError(), rule.message);
  }
  type(wizard->newPassword(), u"  secret-pass  "_s);
  EXPECT_EQ(wizard->fieldError(), std::nullopt) << "an edit removes the message";
  submit();
  EXPECT_EQ(wizard->currentStep(), Step::repeatPassword);
  EXPECT_EQ(wizard->title(), u"Repeat password"_s);
  EXPECT_EQ(buttonLabel(), u"Save"_s);

  type(wizard->repeatPassword(), u"secret-pas"_s);
  submit();
  EXPECT_EQ(wizard->repeatPassword().text(), QString()) << "a mismatch empties the repeat";
  EXPECT_EQ(wizard->fieldError(), u"Passwords don't match"_s);
  type(wizard->repeatPassword(), u"s"_s);
  EXPECT_EQ(wizard->fieldError(), std::nullopt);
  EXPECT_TRUE(transport->requests().isEmpty()) << "nothing is sent before the save";

  wizard->back();
  settle();
  EXPECT_EQ(wizard->currentStep(), Step::newPassword);
  EXPECT_EQ(wizard->newPassword().text(), u"  secret-pass  "_s) << "moving between steps keeps the text";
  submit();
  type(wizard->repeatPassword(), u"secret-pass "_s);
  transport->enqueue(okReply().withResponseDelay(1s));
  wizard->submitStep();
  settle();
  auto* button = find<PrimaryButton>(wizard, u"password-wizard-submit"_s);
  EXPECT_TRUE(button->isLoading());
  EXPECT_FALSE(shownField()->isEnabled()) << "fields are disabled while the request runs";
  clock.advance(1s);
  settle();
  ASSERT_EQ(transport->requests().size(), 1);
  EXPECT_EQ(path(0), u"POST /api/v1/auth/password"_s);
  EXPECT_EQ(body(0), (Json{{"newPassword", "secret-pass"}}));
  EXPECT_EQ(*popped, 1) << "success leaves the wizard";
  EXPECT_EQ(toastText(), u"Password set"_s);
}

TEST_F(PasswordScreensTest, TheWizardFollowsALanguageSwitchAtOnce) {
  openWizard(PasswordWizardMode::create);
  type(wizard->newPassword(), u"abc"_s);
  submit();
  window.setLocale(QLocale(u"ru"_s));
  settle();
  EXPECT_EQ(wizard->title(), u"Придумайте пароль"_s);
  EXPECT_EQ(buttonLabel(), u"Продолжить"_s);
  EXPECT_EQ(shownField()->label(), u"Новый пароль"_s);
  EXPECT_EQ(wizard->fieldError(), u"Пароль должен быть не короче 8 символов"_s)
      << "the shown rule is worded anew in the new language";
  EXPECT_EQ(find<PasswordStrengthBar>(wizard, u"password-strength-bar"_s)->labelText(), u"Слабый пароль"_s);
}

TEST_F(PasswordScreensTest, FirstStepBackLeavesAndTheStrengthBarFollowsTheField) {
  openWizard(PasswordWizardMode::create);
  auto* bar = find<PasswordStrengthBar>(wizard, u"password-strength-bar"_s);
  EXPECT_FALSE(bar->isVisibleTo(wizard));
  type(wizard->newPassword(), u"   "_s);
  EXPECT_FALSE(bar->isVisibleTo(wizard)) << "spaces alone show no bar";
  type(wizard->newPassword(), u"  a"_s);
  EXPECT_TRUE(bar->isVisibleTo(wizard));
  EXPECT_EQ(bar->litSegments(), 1);
  EXPECT_EQ(bar->labelText(), u"Weak password"_s);
  type(wizard->newPassword(), u"abcdefghij"_s);
  EXPECT_EQ(bar->labelText(), u"Medium password"_s);
  type(wizard->newPassword(), u"abcdefghiJ"_s);
  EXPECT_EQ(bar->litSegments(), 3);
  EXPECT_EQ(bar->labelText(), u"Strong password"_s);
  type(wizard->newPassword(), QString());
  EXPECT_FALSE(bar->isVisibleTo(wizard));
  foundation::testing::clickKey(*wizard, u"top-bar-back"_s);
  settle();
  EXPECT_EQ(*popped, 1);
}

TEST_F(PasswordScreensTest, ARefusedCurrentPasswordReturnsToTheFirstStepAtTheSave) {
  openWizard(PasswordWizardMode::change);
  EXPECT_EQ(wizard->title(), u"Enter current password"_s);
  EXPECT_TRUE(find(wizard, u"password-wizard-forgot"_s)->isVisibleTo(wizard));
  submit();
  EXPECT_EQ(wizard->stepIndex(), 0) << "an empty current password does nothing";
  type(wizard->currentPassword(), u" old pass "_s);
  submit();
  EXPECT_EQ(wizard->currentStep(), Step::newPassword);
  EXPECT_TRUE(transport->requests().isEmpty()) << "the server judges it only at the save";
  type(wizard->newPassword(), u"fresh-pass"_s);
  submit();
  type(wizard->repeatPassword(), u"fresh-pass"_s);
  transport->enqueue(errorReply(400, "AUTH.CURRENT_PASSWORD_INVALID", "Invalid"));
  submit();
  EXPECT_EQ(body(0), (Json{{"newPassword", "fresh-pass"}, {"currentPassword", " old pass "}}));
  EXPECT_EQ(wizard->stepIndex(), 0);
  EXPECT_EQ(shownField()->objectName(), u"password-wizard-current"_s);
  EXPECT_EQ(wizard->fieldError(), u"Wrong password"_s);
  type(wizard->currentPassword(), u"old pass"_s);
  EXPECT_EQ(wizard->fieldError(), std::nullopt);

  submit();
  submit();
  transport->enqueue(okReply());
  submit();
  EXPECT_EQ(body(1)["currentPassword"], "old pass");
  EXPECT_EQ(toastText(), u"Password changed"_s);
}

TEST_F(PasswordScreensTest, AfterForgotTheCodeStandsInAndARefusedCodeStaysOnTheRepeat) {
  openWizard(PasswordWizardMode::change);
  transport->enqueue(okReply());
  wizard->forgotCurrentPassword();
  settle();
  EXPECT_EQ(path(0), u"POST /api/v1/auth/password/change-code"_s);
  EXPECT_TRUE(wizard->isRecovery());
  EXPECT_EQ(wizard->stepIndex(), 0);
  EXPECT_EQ(wizard->currentStep(), Step::otpRecovery);
  EXPECT_EQ(wizard->title(), u"Enter current password"_s);
  EXPECT_EQ(shownField()->label(), u"Confirm"_s);
  type(wizard->code(), u"123"_s);
  submit();
  EXPECT_EQ(wizard->stepIndex(), 0) << "three digits do not advance";
  type(wizard->code(), u"1234"_s);
  submit();
  EXPECT_EQ(wizard->currentStep(), Step::newPassword);
  type(wizard->newPassword(), u"fresh-pass"_s);
  submit();
  type(wizard->repeatPassword(), u"fresh-pass"_s);
  transport->enqueue(errorReply(429, "AUTH.INVALID_OTP", "Invalid code"));
  submit();
  EXPECT_EQ(body(1), (Json{{"newPassword", "fresh-pass"}, {"otpCode", "1234"}}));
  EXPECT_EQ(wizard->currentStep(), Step::repeatPassword);
  EXPECT_EQ(wizard->fieldError(), u"Wrong password"_s);
}

TEST_F(PasswordScreensTest, AFailedCodeRequestShowsItsToastAndTheWizardStays) {
  struct Case {
    FakeReply reply;
    QString toast;
  };
  const Case cases[] = {
      {errorReply(429, "AUTH.OTP_RESEND_TOO_SOON", "x"), u"Please wait before resending"_s},
      {errorReply(500, "SERVER.DOWN", "x"), u"Couldn't save the password. Try again"_s},
  };
  openWizard(PasswordWizardMode::change);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toast.toStdString());
    transport->enqueue(c.reply);
    wizard->forgotCurrentPassword();
    settle();
    EXPECT_EQ(toastText(), c.toast);
    EXPECT_FALSE(wizard->isRecovery());
    EXPECT_EQ(wizard->currentStep(), Step::currentPassword);
  }
}

TEST_F(PasswordScreensTest, DeletingSendsWhateverTheFieldHoldsAndWordsServerRefusals) {
  openWizard(PasswordWizardMode::remove);
  EXPECT_EQ(wizard->title(), u"Delete password"_s);
  EXPECT_EQ(buttonLabel(), u"Delete"_s);
  EXPECT_FALSE(find<PrimaryButton>(wizard, u"password-wizard-submit"_s)->isDestructive());
  EXPECT_FALSE(find(wizard, u"password-wizard-forgot"_s)->isVisibleTo(wizard));

  struct Case {
    FakeReply reply;
    QString message;
  };
  const Case cases[] = {
      {errorReply(429, "RATE.LIMIT", "x"), u"Too many attempts. Try again later"_s},
      {FakeReply::fail(foundation::HttpErrorKind::connectionError),
       u"Couldn't sign in. Check your connection and try again."_s},
      {errorReply(400, "AUTH.ODD", "The server's words"), u"The server's words"_s},
      {errorReply(400, "AUTH.ODD"), u"Couldn't save the password. Try again"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message.toStdString());
    transport->enqueue(c.reply);
    submit();
    EXPECT_EQ(wizard->fieldError(), c.message);
  }
  EXPECT_EQ(body(0), (Json{{"currentPassword", ""}}));
  transport->enqueue(okReply());
  submit();
  EXPECT_EQ(path(4), u"POST /api/v1/auth/password/delete"_s);
  EXPECT_EQ(*popped, 1);
  EXPECT_EQ(toastText(), u"Password deleted"_s);
}

TEST_F(PasswordScreensTest, TheSecurityPageShowsTheBodyOfTheStatusAndRefreshesAfterEachWizard) {
  openSecurity(okReply(Json{{"enabled", false}}).withResponseDelay(1s));
  EXPECT_EQ(security->pageName(), u"loading"_s);
  clock.advance(1s);
  settle();
  EXPECT_EQ(security->pageName(), u"intro"_s);

  QTest::mouseClick(find(security, u"settings-security-create"_s), Qt::LeftButton);
  settle();
  ASSERT_EQ(router->location(), u"/settings/security/password"_s);
  EXPECT_EQ(passwordWizardModeFromExtra(router->pages().last().state.extra), PasswordWizardMode::create);

  transport->enqueue(okReply(Json{{"enabled", true}}).withResponseDelay(1s));
  router->pop();
  settle();
  EXPECT_EQ(security->pageName(), u"loading"_s) << "closing the wizard fetches the status again";
  clock.advance(1s);
  settle();
  EXPECT_EQ(security->pageName(), u"manage"_s);
  EXPECT_EQ(requestsTo(u"/api/v1/auth/password"_s), 2);

  for (const auto& [key, mode] : {std::pair{u"settings-security-change"_s, PasswordWizardMode::change},
                                  std::pair{u"settings-security-delete"_s, PasswordWizardMode::remove}}) {
    SCOPED_TRACE(key.toStdString());
    QTest::mouseClick(find(security, key), Qt::LeftButton);
    settle();
    EXPECT_EQ(passwordWizardModeFromExtra(router->pages().last().state.extra), mode);
    transport->enqueue(okReply(Json{{"enabled", true}}));
    router->pop();
    settle();
    EXPECT_EQ(security->pageName(), u"manage"_s);
  }
}

TEST_F(PasswordScreensTest, AFailedStatusOffersARetry) {
  openSecurity(errorReply(500, "SERVER.DOWN"));
  EXPECT_EQ(security->pageName(), u"error"_s);
  transport->enqueue(okReply(Json{{"enabled", true}}));
  QTest::mouseClick(find(security, u"settings-security-retry"_s), Qt::LeftButton);
  settle();
  EXPECT_EQ(security->pageName(), u"manage"_s);
}

TEST_F(PasswordScreensTest, CancellingAResetAsksFirstThenRecommendsAChange) {
  openSecurity(okReply(Json{{"enabled", true}}));
  const QString cancelPath = u"/api/v1/auth/password/reset/cancel"_s;

  // "It was me" sends nothing.
  foundation::spawn(security->cancelReset(), u"[Test]"_s);
  settle();
  ASSERT_TRUE(tapDialog(u"halvoren-dialog-secondary"_s));
  EXPECT_EQ(requestsTo(cancelPath), 0);

  // A failed cancel says so and recommends nothing.
  transport->enqueue(errorReply(500, "SERVER.DOWN"));
  foundation::spawn(security->cancelReset(), u"[Test]"_s);
  settle();
  ASSERT_TRUE(tapDialog(u"halvoren-dialog-primary"_s));
  EXPECT_EQ(requestsTo(cancelPath), 1);
  EXPECT_EQ(toastText(), u"Couldn't cancel the request. Try again"_s);
  EXPECT_FALSE(tapDialog(u"halvoren-dialog-secondary"_s)) << "no recommendation after a failure";

  // A cancel, then "Later": the page stays.
  transport->enqueue(okReply());
  foundation::spawn(security->cancelReset(), u"[Test]"_s);
  settle();
  ASSERT_TRUE(tapDialog(u"halvoren-dialog-primary"_s));
  EXPECT_EQ(toastText(), u"Request cancelled"_s);
  ASSERT_TRUE(tapDialog(u"halvoren-dialog-secondary"_s));
  EXPECT_EQ(router->location(), u"/settings/security"_s);

  // A cancel, then "Change": the wizard opens to change.
  transport->enqueue(okReply());
  foundation::spawn(security->cancelReset(), u"[Test]"_s);
  settle();
  ASSERT_TRUE(tapDialog(u"halvoren-dialog-primary"_s));
  ASSERT_TRUE(tapDialog(u"halvoren-dialog-primary"_s));
  EXPECT_EQ(router->location(), u"/settings/security/password"_s);
  EXPECT_EQ(passwordWizardModeFromExtra(router->pages().last().state.extra), PasswordWizardMode::change);
  EXPECT_EQ(requestsTo(cancelPath), 3);
  transport->enqueue(okReply(Json{{"enabled", true}}));
  router->pop();
  settle();
}

TEST_F(PasswordScreensTest, BackWhileTheStatusLoadsLeavesAtOnce) {
  openSecurity(okReply(Json{{"enabled", true}}).withResponseDelay(5s));
  EXPECT_EQ(security->pageName(), u"loading"_s);
  foundation::testing::clickKey(*security, u"top-bar-back"_s);
  settle();
  EXPECT_EQ(*popped, 1);
  clock.advance(5s);
  settle();
}

}  // namespace
}  // namespace halvoren
