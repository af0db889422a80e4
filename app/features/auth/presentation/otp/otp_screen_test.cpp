// ctest-label: realtime (the local database answers from its own thread)
#include "app/features/auth/presentation/otp/otp_screen.h"

#include "app/core/navigation/app_router.h"
#include "app/core/prompts/arrival_prompt_ports.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/features/auth/application/otp_entry_controller.h"
#include "app/features/auth/domain/args/password_login_args.h"
#include "app/features/auth/domain/args/profile_setup_args.h"
#include "app/features/auth/presentation/shared/sign_in_test_support.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::testing::spinUntil;

const QString kScreenPhone = u"+79991234567"_s;

// The password nudge as start-up plugs it in; only the code step's mark is counted.
class CountingNudge : public PasswordNudgePrompt {
 public:
  int marks = 0;
  QCoro::Task<bool> registerSessionAndCheck() override { co_return false; }
  QCoro::Task<bool> showSheet(QWidget*) override { co_return false; }
  QCoro::Task<> markDone() override { co_return; }
  QCoro::Task<> markPriorityAfterCodeLogin() override {
    ++marks;
    co_return;
  }
  std::any passwordCreationExtra() const override { return {}; }
};

class OtpScreenTest : public testing::SignInFixture {
 protected:
  void SetUp() override {
    setApplicationTheme(HalvorenTheme::light());
    std::vector<foundation::Route> routes;
    for (const QString& pattern :
         {u"/auth/phone"_s, u"/auth/otp"_s, u"/auth/password-login"_s, u"/home"_s, u"/profile-setup"_s}) {
      routes.push_back(
          foundation::Route::screen(pattern, [](const foundation::RouteState&) { return new QWidget; }));
    }
    router = std::make_shared<foundation::Router>(foundation::Router::Options{routes, {}, u"/auth/otp"_s});
    container = makeContainer(
        {deviceIdentityServiceProvider.overrideWith(
             [d = device](foundation::Ref&) -> std::shared_ptr<DeviceIdentityService> { return d; }),
         appRouterProvider.overrideWithValue(router),
         passwordNudgePromptProvider.overrideWith(
             [n = nudge](foundation::Ref&) -> std::shared_ptr<PasswordNudgePrompt> { return n; })});
    screen = std::make_unique<OtpScreen>(*container, OtpScreenArgs{kScreenPhone, false, false, std::nullopt});
    screen->resize(420, 760);
    screen->show();
  }
  void TearDown() override {
    screen.reset();
    clearApplicationTheme();
  }

  void typeCode(const QString& digits) {
    for (const QChar c : digits) {
      screen->codeText().setText(screen->codeText().text() + c);
    }
  }
  std::shared_ptr<OtpEntryController> controller() {
    return container->read(otpEntryControllerProvider(OtpEntryKey{kScreenPhone, false}).notifier());
  }
  bool settled() { return !controller()->state().isSubmitting; }

  std::shared_ptr<foundation::Router> router;
  std::shared_ptr<CountingNudge> nudge = std::make_shared<CountingNudge>();
  std::unique_ptr<OtpScreen> screen;
};

TEST_F(OtpScreenTest, TheSixthDigitSubmitsExactlyOnce) {
  transport->enqueue(errorReply(400, "AUTH.INVALID_OTP", "x"));
  typeCode(u"12345"_s);
  EXPECT_TRUE(transport->requests().isEmpty());
  EXPECT_FALSE(screen->findChild<QWidget*>(u"otp-submit"_s)->isEnabled());
  typeCode(u"6"_s);
  ASSERT_TRUE(
      spinUntil([&] { return !transport->requests().isEmpty() && settled(); }, std::chrono::seconds(5)));
  // A second submit while nothing changed sends the same code again only on request, never by itself.
  foundation::testing::settleUi();
  EXPECT_EQ(transport->requests().size(), 1);
  EXPECT_EQ(requestBody(0)["code"], "123456");
  EXPECT_EQ(controller()->state().inlineError, u"Wrong code, please check and try again"_s);
}

TEST_F(OtpScreenTest, AnExpiredCodeEmptiesTheFieldKeepsTheMessageAndOffersAResendAtOnce) {
  transport->enqueue(errorReply(400, "AUTH.OTP_EXPIRED", "expired"));
  typeCode(u"123456"_s);
  ASSERT_TRUE(
      spinUntil([&] { return !transport->requests().isEmpty() && settled(); }, std::chrono::seconds(5)));
  EXPECT_EQ(screen->codeText().text(), QString());
  auto* error = screen->findChild<KitLabel*>(u"otp-error"_s);
  ASSERT_TRUE(error);
  EXPECT_TRUE(error->isVisible());
  EXPECT_EQ(controller()->state().inlineError, u"Code expired. Please request a new one"_s);
  auto* resend = screen->findChild<KitTextButton*>(u"otp-resend"_s);
  ASSERT_TRUE(resend);
  EXPECT_TRUE(resend->isVisible());
  EXPECT_TRUE(resend->isEnabled());

  transport->enqueue(testing::envelopeReply({{"method", "SMS"}}));
  QTest::mouseClick(resend, Qt::LeftButton, {}, resend->rect().center());
  ASSERT_TRUE(spinUntil([&] { return transport->requests().size() == 2; }, std::chrono::seconds(5)));
  EXPECT_EQ(transport->requests().at(1).url.path(), u"/api/v1/auth/otp/send"_s);

  typeCode(u"1"_s);
  EXPECT_FALSE(controller()->state().inlineError) << "typing removes the message";
}

TEST_F(OtpScreenTest, ARegistrationTokenOpensTheProfileSetUp) {
  transport->enqueue(testing::envelopeReply({{"registrationToken", "reg-1"}}));
  typeCode(u"123456"_s);
  ASSERT_TRUE(
      spinUntil([&] { return !transport->requests().isEmpty() && settled(); }, std::chrono::seconds(5)));
  ASSERT_EQ(router->location(), u"/profile-setup"_s);
  const auto* args = router->pages().last().state.extraAs<std::shared_ptr<const ProfileSetupArgs>>();
  ASSERT_TRUE(args);
  EXPECT_EQ(**args, (ProfileSetupArgs{kScreenPhone, u"reg-1"_s}));
  EXPECT_EQ(nudge->marks, 0) << "a registration is no sign-in by code";
}

TEST_F(OtpScreenTest, ACodeThatSignsInStraightAwayMarksThePasswordNudge) {
  transport->enqueue(testing::envelopeReply({{"tokens", testing::tokensJson(1, 7)}}));
  transport->enqueue(testing::workspacesReply({{7, "MEMBER"}}));
  typeCode(u"123456"_s);
  ASSERT_TRUE(spinUntil([&] { return router->location() == u"/home"_s; }, std::chrono::seconds(5)));
  EXPECT_EQ(nudge->marks, 1);
}

TEST_F(OtpScreenTest, AfterAPasswordTheAcceptedCodeFinishesThatSignIn) {
  screen = std::make_unique<OtpScreen>(*container, OtpScreenArgs{kScreenPhone, false, true, u"secret"_s});
  screen->show();
  EXPECT_TRUE(screen->findChild<QWidget*>(u"otp-new-device"_s));
  transport->enqueue(testing::envelopeReply({{"passwordToken", "pw-1"}}));
  transport->enqueue(
      testing::envelopeReply({{"codeRequired", false}, {"tokens", testing::tokensJson(1, 7)}}));
  transport->enqueue(testing::workspacesReply({{7, "MEMBER"}}));
  typeCode(u"123456"_s);
  ASSERT_TRUE(spinUntil([&] { return router->location() == u"/home"_s; }, std::chrono::seconds(5)));
  EXPECT_EQ(requestPaths().at(1), u"POST /api/v1/auth/login/password"_s);
  EXPECT_EQ(requestBody(1)["password"], "secret");
  EXPECT_EQ(requestBody(1)["passwordToken"], "pw-1");
  EXPECT_EQ(session().kind(), AuthState::Kind::Authenticated);
  EXPECT_EQ(nudge->marks, 0) << "a password sign-in is no sign-in by code";
}

TEST_F(OtpScreenTest, AFailedFinishReturnsToThePasswordWithTheSessionExpiredHint) {
  screen = std::make_unique<OtpScreen>(*container, OtpScreenArgs{kScreenPhone, false, true, u"secret"_s});
  screen->show();
  transport->enqueue(testing::envelopeReply({{"passwordToken", "pw-1"}}));
  transport->enqueue(errorReply(401, "AUTH.INVALID_PASSWORD_TOKEN", "x"));
  typeCode(u"123456"_s);
  ASSERT_TRUE(
      spinUntil([&] { return router->location() == u"/auth/password-login"_s; }, std::chrono::seconds(5)));
  const auto* args = router->pages().last().state.extraAs<std::shared_ptr<const PasswordLoginArgs>>();
  ASSERT_TRUE(args);
  EXPECT_EQ(**args, (PasswordLoginArgs{kScreenPhone, true}));
}

}  // namespace
}  // namespace halvoren
