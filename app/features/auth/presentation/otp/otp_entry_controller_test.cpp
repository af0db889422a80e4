// ctest-label: realtime (the local database answers from its own thread)
#include "app/features/auth/application/otp_entry_controller.h"

#include "app/features/auth/application/sign_in_completion.h"
#include "app/features/auth/presentation/shared/sign_in_test_support.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::FakeReply;
using foundation::Json;

const QString kPhone = u"+79991234567"_s;

OtpSubmitTexts submitTexts() {
  return OtpSubmitTexts(u"attempts"_s, u"expired"_s, u"wrong"_s, u"network"_s, u"rate"_s, u"blocked"_s);
}
OtpResendTexts resendTexts() { return OtpResendTexts(u"resend-network"_s, u"wait"_s, u"send-failed"_s); }

struct Routed {
  QString phone;
  std::optional<QString> registrationToken;
  std::optional<QString> passwordToken;
};

class OtpEntryControllerTest : public testing::SignInFixture {
 protected:
  void SetUp() override {
    SignInFixture::SetUp();
    keepAlive = container->listen(otpEntryControllerProvider(OtpEntryKey{kPhone, pushKey}),
                                  [](const auto&, const auto&) {});
  }
  std::shared_ptr<OtpEntryController> controller() {
    return container->read(otpEntryControllerProvider(OtpEntryKey{kPhone, pushKey}).notifier());
  }
  std::optional<Routed> submit(const QString& code) {
    std::optional<Routed> routed;
    auto c = controller();
    run([&]() -> QCoro::Task<> {
      co_await c->submit(code, submitTexts(),
                         [&](QString phone, std::optional<QString> reg, std::optional<QString> pw) {
                           routed = Routed{phone, reg, pw};
                         });
    });
    return routed;
  }
  void resend(bool push) {
    auto c = controller();
    run([&]() -> QCoro::Task<> { co_await c->resend(push, resendTexts()); });
  }
  void runOutCountdown() {
    for (int i = 0; i < 60; ++i) clock.advance(1s);
  }

  bool pushKey = false;
  foundation::Subscription keepAlive;
};

TEST_F(OtpEntryControllerTest, SessionTokensAreStoredWithAbsoluteExpiriesAndTheSessionIsResolved) {
  transport->enqueue(testing::envelopeReply({{"tokens", testing::tokensJson(1, 7, 900, 2592000)}}));
  transport->enqueue(testing::workspacesReply({{7, "MEMBER"}}));
  const foundation::DateTime receivedAt = clock.now();
  const auto routed = submit(u"123456"_s);
  ASSERT_TRUE(routed);
  EXPECT_EQ(routed->phone, kPhone);
  EXPECT_FALSE(routed->registrationToken);
  EXPECT_FALSE(routed->passwordToken);
  EXPECT_EQ(requestBody(0), Json({{"phone", "+79991234567"},
                                  {"code", "123456"},
                                  {"deviceInfo",
                                   {{"deviceId", "install-1"},
                                    {"deviceName", "Desk"},
                                    {"platform", "DESKTOP"},
                                    {"osVersion", "Debian 12"},
                                    {"client", "APP"}}}}));
  const auto stored = storedTokens();
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->refreshToken, u"refresh-1"_s);
  EXPECT_EQ(stored->accessExpiresAt, receivedAt + 900s);
  EXPECT_EQ(stored->refreshExpiresAt, receivedAt + std::chrono::seconds(2592000));
  EXPECT_EQ(session().kind(), AuthState::Kind::Authenticated);
  EXPECT_FALSE(controller()->state().isSubmitting);
}

TEST_F(OtpEntryControllerTest, WithoutAWorkspaceTheSessionIsSignedInWithNone) {
  transport->enqueue(testing::envelopeReply({{"tokens", testing::tokensJson(1, 7)}}));
  transport->enqueue(testing::workspacesReply({}));
  ASSERT_TRUE(submit(u"123456"_s));
  EXPECT_EQ(session().kind(), AuthState::Kind::AuthenticatedNoWorkspace);
}

TEST_F(OtpEntryControllerTest, AnAcceptedCodeWithoutAnyTokenIsAFailureNotALanding) {
  for (const Json& data : {Json::object(), Json({{"username", "anna"}})}) {
    transport->enqueue(testing::envelopeReply(data));
    EXPECT_FALSE(submit(u"123456"_s));
    EXPECT_TRUE(controller()->state().unexpectedError);
    EXPECT_FALSE(controller()->state().isSubmitting);
    controller()->consumeUnexpectedError();
  }
  transport->enqueue(FakeReply::bytes(200, {}));
  EXPECT_FALSE(submit(u"123456"_s));
  EXPECT_TRUE(controller()->state().unexpectedError);
  EXPECT_FALSE(storedTokens());
  EXPECT_NE(session().kind(), AuthState::Kind::Authenticated);
}

TEST_F(OtpEntryControllerTest, APasswordTokenWinsOverARegistrationToken) {
  transport->enqueue(testing::envelopeReply({{"passwordToken", "pw-1"}, {"registrationToken", "reg-1"}}));
  const auto routed = submit(u"123456"_s);
  ASSERT_TRUE(routed);
  EXPECT_EQ(routed->passwordToken, u"pw-1"_s);
  EXPECT_FALSE(routed->registrationToken);
  EXPECT_FALSE(controller()->state().registrationToken);

  transport->enqueue(testing::envelopeReply({{"registrationToken", "reg-2"}}));
  const auto registering = submit(u"654321"_s);
  ASSERT_TRUE(registering);
  EXPECT_EQ(registering->registrationToken, u"reg-2"_s);
  EXPECT_EQ(controller()->state().registrationToken, u"reg-2"_s);
  EXPECT_FALSE(storedTokens());
}

TEST_F(OtpEntryControllerTest, OnlyASixCharacterCodeIsSent) {
  EXPECT_FALSE(submit(u"12345"_s));
  EXPECT_FALSE(submit(u"1234567"_s));
  EXPECT_TRUE(transport->requests().isEmpty());
}

TEST_F(OtpEntryControllerTest, AnExpiredCodeStopsTheCountdownAndAllowsAResendAtOnce) {
  clock.advance(5s);
  EXPECT_EQ(controller()->state().resendSecondsLeft, 55);
  transport->enqueue(errorReply(400, "AUTH.OTP_EXPIRED", "expired on server"));
  EXPECT_FALSE(submit(u"123456"_s));
  EXPECT_EQ(controller()->state().inlineError, u"expired"_s);
  EXPECT_EQ(controller()->state().resendSecondsLeft, 0);
  clock.advance(10s);
  EXPECT_EQ(controller()->state().resendSecondsLeft, 0);

  transport->enqueue(testing::envelopeReply({{"method", "SMS"}}));
  resend(false);
  ASSERT_EQ(transport->requests().size(), 2);
  EXPECT_EQ(requestBody(1),
            Json({{"phone", "+79991234567"}, {"supportsCloudPassword", true}, {"deviceId", "install-1"}}));
  EXPECT_EQ(controller()->state().resendSecondsLeft, 60);
  EXPECT_FALSE(controller()->state().inlineError);
  clock.advance(1s);
  EXPECT_EQ(controller()->state().resendSecondsLeft, 59);
}

TEST_F(OtpEntryControllerTest, VerifyFailuresBecomeStateFields) {
  struct Case {
    const char* name;
    FakeReply reply;
    std::optional<QString> inlineError;
    std::optional<QString> banner;
    int resendLeft;
  };
  const Case cases[] = {
      {"wrong code", errorReply(400, "AUTH.INVALID_OTP", "x"), u"wrong"_s, std::nullopt, 60},
      {"attempts exceeded", errorReply(400, "AUTH.OTP_ATTEMPTS_EXCEEDED", "x"), u"attempts"_s, std::nullopt,
       0},
      {"verification blocked", errorReply(429, "AUTH.OTP_VERIFY_BLOCKED", "x"), u"blocked"_s, std::nullopt,
       60},
      {"rate limited keeps the countdown", errorReply(429, "RATE_LIMIT.EXCEEDED", "x"), u"rate"_s,
       std::nullopt, 60},
      {"other code shows its message", errorReply(400, "AUTH.ODD", "odd"), u"odd"_s, std::nullopt, 60},
      {"validation", errorReply(400, "VALIDATION.FAILED", "x"), u"wrong"_s, std::nullopt, 60},
      {"offline", FakeReply::fail(foundation::HttpErrorKind::connectionTimeout), std::nullopt, u"network"_s,
       60},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    keepAlive.cancel();
    container = makeSignInContainer();
    keepAlive = container->listen(otpEntryControllerProvider(OtpEntryKey{kPhone, false}),
                                  [](const auto&, const auto&) {});
    transport->enqueue(c.reply);
    EXPECT_FALSE(submit(u"123456"_s));
    const OtpEntryState& s = controller()->state();
    EXPECT_EQ(s.inlineError, c.inlineError);
    EXPECT_EQ(s.networkErrorMessage, c.banner);
    EXPECT_EQ(s.resendSecondsLeft, c.resendLeft);
    EXPECT_FALSE(s.isSubmitting);
  }
}

TEST_F(OtpEntryControllerTest, TheCountdownReachesZeroOnTheSixtiethTickAndGuardsTheResend) {
  resend(false);
  EXPECT_TRUE(transport->requests().isEmpty());
  for (int i = 0; i < 59; ++i) clock.advance(1s);
  EXPECT_EQ(controller()->state().resendSecondsLeft, 1);
  clock.advance(1s);
  EXPECT_EQ(controller()->state().resendSecondsLeft, 0);
}

TEST_F(OtpEntryControllerTest, AResendAfterAPushDeliveryForcesSmsAndTheAnswerPicksTheTexts) {
  runOutCountdown();
  transport->enqueue(testing::envelopeReply({{"method", "SMS"}, {"delivery", "PUSH"}}));
  resend(true);
  EXPECT_EQ(requestBody(0)["forceSms"], true);
  EXPECT_TRUE(controller()->state().pushDelivery);

  runOutCountdown();
  transport->enqueue(errorReply(429, "RATE_LIMIT.EXCEEDED", "x"));
  resend(true);
  EXPECT_EQ(controller()->state().inlineError, u"wait"_s);
  EXPECT_EQ(controller()->state().resendSecondsLeft, 0);
}

TEST(FormatMmSsTest, MinutesAndTwoDigitSeconds) {
  const std::pair<int, const char*> cases[] = {{60, "1:00"}, {59, "0:59"},    {5, "0:05"},    {0, "0:00"},
                                               {-3, "0:00"}, {5940, "99:00"}, {9999, "99:00"}};
  for (const auto& [seconds, text] : cases)
    EXPECT_EQ(formatMmSs(seconds), QString::fromLatin1(text)) << seconds;
}

}  // namespace
}  // namespace halvoren
