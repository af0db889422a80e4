// ctest-label: realtime (the local database answers from its own thread)
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/features/auth/application/restore_account_controller.h"
#include "app/features/auth/presentation/restore/restore_account_screen.h"
#include "app/features/auth/presentation/shared/sign_in_test_support.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::HttpErrorKind;
using foundation::Json;

const QString kPhone = u"+79991234567"_s;

RestoreSubmitMessages submitMessages() {
  return {u"invalid"_s, u"expired"_s, u"attempts"_s,      u"wait a minute"_s,
          u"network"_s, u"failed"_s,  u"wrong password"_s};
}

class RestoreAccountTest : public testing::SignInFixture {
 protected:
  void SetUp() override {
    SignInFixture::SetUp();
    subscription_ = container->listen(restoreAccountControllerProvider(kPhone), [](auto, auto) {});
    controller_ = container->read(restoreAccountControllerProvider(kPhone).notifier());
  }
  void TearDown() override {
    screen_.reset();
    subscription_.cancel();
    controller_.reset();
    container.reset();
    clearApplicationTheme();
  }
  const RestoreAccountState& state() const { return controller_->state(); }
  void send() {
    run([&]() { return controller_->sendCodeNow({u"network"_s, u"wait"_s, u"failure"_s}); });
  }
  bool submit(const QString& code, std::optional<QString> password = std::nullopt) {
    return run([&]() { return controller_->submit(code, password, submitMessages()); });
  }
  void settle() { foundation::testing::settleUi(); }
  int restoreRequests() const {
    int n = 0;
    for (const auto& r : transport->requests()) n += r.url.path() == u"/api/v1/users/me/restore"_s;
    return n;
  }

  foundation::Subscription subscription_;
  std::shared_ptr<RestoreAccountController> controller_;
  std::unique_ptr<RestoreAccountScreen> screen_;
};

TEST_F(RestoreAccountTest, ASentCodeStartsASixtySecondCountdown) {
  transport->enqueue(testing::envelopeReply({{"method", "SMS"}}));
  send();
  EXPECT_EQ(requestBody(0),
            (Json{{"phone", kPhone.toStdString()}, {"forceSms", false}, {"supportsCloudPassword", false}}));
  EXPECT_TRUE(state().codeSent);
  EXPECT_EQ(state().resendSecondsLeft, 60);
  send();
  EXPECT_EQ(transport->requests().size(), 1) << "no second send while the countdown runs";
  clock.advance(59s);
  EXPECT_EQ(state().resendSecondsLeft, 1);
  clock.advance(1s);
  EXPECT_EQ(state().resendSecondsLeft, 0);
  EXPECT_EQ(clock.pendingTimerCount(), 0);
}

TEST_F(RestoreAccountTest, ARefusedSendWaitsForTheRetryAfter) {
  transport->enqueue(errorReply(429, "AUTH.OTP_RATE_LIMIT").withHeader(u"retry-after"_s, u"90"_s));
  send();
  EXPECT_FALSE(state().codeSent);
  EXPECT_EQ(state().inlineError, u"wait"_s);
  EXPECT_EQ(state().resendSecondsLeft, 90);
  EXPECT_EQ(RestoreAccountScreen::formatMmSs(90), u"1:30"_s);
  EXPECT_EQ(RestoreAccountScreen::formatMmSs(5), u"0:05"_s);

  transport->enqueue(FakeReply::fail(HttpErrorKind::connectionError));
  clock.advance(90s);
  send();
  EXPECT_EQ(state().inlineError, u"network"_s);
}

TEST_F(RestoreAccountTest, TheSecondPasswordRequestIsAWrongPassword) {
  transport->enqueue(errorReply(403, "AUTH.PASSWORD_REQUIRED", "password please"));
  EXPECT_FALSE(submit(u"123456"_s, u""_s));
  EXPECT_FALSE(requestBody(0).contains("password")) << "an empty password is not sent";
  EXPECT_EQ(requestBody(0)["code"], "123456");
  EXPECT_EQ(requestBody(0)["phone"], kPhone.toStdString());
  EXPECT_TRUE(state().passwordRequired);
  EXPECT_FALSE(state().inlineError);

  transport->enqueue(errorReply(403, "AUTH.PASSWORD_REQUIRED"));
  EXPECT_FALSE(submit(u"654321"_s, u"secret"_s));
  EXPECT_EQ(requestBody(1)["password"], "secret");
  EXPECT_EQ(state().inlineError, u"wrong password"_s);
  EXPECT_FALSE(state().isSubmitting);
}

TEST_F(RestoreAccountTest, RefusalsBecomeInlineMessagesOrTheExpiredView) {
  const std::vector<std::pair<FakeReply, std::optional<QString>>> cases = {
      {errorReply(400, "AUTH.INVALID_OTP"), u"invalid"_s},
      {errorReply(400, "AUTH.OTP_EXPIRED"), u"expired"_s},
      {errorReply(400, "AUTH.OTP_ATTEMPTS_EXCEEDED"), u"attempts"_s},
      {errorReply(400, "AUTH.OTP_VERIFY_BLOCKED"), u"wait a minute"_s},
      {errorReply(400, "AUTH.OTHER", "Server says no"), u"Server says no"_s},
      {errorReply(403, "AUTH.ACCOUNT_DELETED", "gone"), u"failed"_s},
      {FakeReply::fail(HttpErrorKind::receiveTimeout), u"network"_s},
  };
  for (const auto& [reply, message] : cases) {
    transport->enqueue(reply);
    EXPECT_FALSE(submit(u"123456"_s));
    EXPECT_EQ(state().inlineError, message);
    EXPECT_FALSE(state().notInGrace);
  }
  transport->enqueue(errorReply(404, "USER.NOT_IN_GRACE_PERIOD"));
  EXPECT_FALSE(submit(u"123456"_s));
  EXPECT_TRUE(state().notInGrace);
  EXPECT_FALSE(storedTokens());
}

TEST_F(RestoreAccountTest, ARestoredAccountIsSignedIn) {
  transport->enqueue(testing::envelopeReply(testing::tokensJson(1, 7)));
  transport->enqueue(testing::workspacesReply({{7, "MEMBER"}}));
  EXPECT_TRUE(submit(u"123456"_s));
  ASSERT_TRUE(storedTokens());
  EXPECT_EQ(storedTokens()->accessExpiresAt, clock.now() + 900s);
  EXPECT_EQ(session().kind(), AuthState::Kind::Authenticated);
  EXPECT_FALSE(state().isSubmitting);
}

TEST_F(RestoreAccountTest, TheScreenSubmitsOnTheSixthDigitAndClearsTheCodeWhenThePasswordStepUsesItUp) {
  setApplicationTheme(HalvorenTheme::light());
  transport->enqueue(testing::envelopeReply({{"method", "SMS"}}));
  send();
  screen_ = std::make_unique<RestoreAccountScreen>(*container, kPhone);
  screen_->resize(420, 900);
  screen_->show();
  settle();
  auto* submitButton = screen_->findChild<PrimaryButton*>(u"restore-submit"_s);
  ASSERT_TRUE(submitButton);
  EXPECT_FALSE(submitButton->hasOnTap());

  transport->enqueue(errorReply(403, "AUTH.PASSWORD_REQUIRED"));
  screen_->code().setText(u"12345"_s);
  settle();
  EXPECT_EQ(restoreRequests(), 0);
  screen_->code().setText(u"123456"_s);
  ASSERT_TRUE(
      foundation::testing::spinUntil([&] { return restoreRequests() == 1 && !state().isSubmitting; }, 5s));
  settle();
  EXPECT_TRUE(state().passwordRequired);
  EXPECT_EQ(screen_->code().text(), QString()) << "the first password request used the code up";

  screen_->code().setText(u"654321"_s);
  settle();
  EXPECT_EQ(restoreRequests(), 1) << "with a password required the sixth digit does not submit";
  EXPECT_FALSE(submitButton->hasOnTap()) << "the password is still empty";
  screen_->password().setText(u"pw"_s);
  settle();
  ASSERT_TRUE(submitButton->hasOnTap());
  transport->enqueue(errorReply(400, "AUTH.INVALID_OTP"));
  submitButton->tap();
  ASSERT_TRUE(
      foundation::testing::spinUntil([&] { return restoreRequests() == 2 && !state().isSubmitting; }, 5s));
  settle();
  EXPECT_EQ(screen_->code().text(), u"654321"_s)
      << "a wrong code while the password is required keeps the code";
  EXPECT_EQ(screen_->findChild<KitLabel*>(u"restore-error"_s)->text(),
            u"Wrong code, please check and try again"_s);
}

}  // namespace
}  // namespace halvoren
