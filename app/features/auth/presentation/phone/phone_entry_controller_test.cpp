// ctest-label: realtime (the local database answers from its own thread)
#include "app/features/auth/application/phone_entry_controller.h"

#include "app/features/auth/application/mask_phone_e164.h"
#include "app/features/auth/domain/args/otp_screen_args.h"
#include "app/features/auth/domain/args/password_login_args.h"
#include "app/features/auth/presentation/phone/phone_entry_destination.h"
#include "app/features/auth/presentation/shared/sign_in_test_support.h"
#include "foundation/async/debug_print.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::FakeReply;
using foundation::HttpErrorKind;
using foundation::Json;

const QString kTyped = u"8 (999) 123-45-67"_s;

PhoneEntryTexts texts() {
  return PhoneEntryTexts(u"invalid"_s, u"network"_s, u"unreachable"_s, u"rate"_s, u"send-failed"_s);
}

class PhoneEntryControllerTest : public testing::SignInFixture {
 protected:
  std::shared_ptr<PhoneEntryController> controller() {
    return container->read(phoneEntryControllerProvider.notifier());
  }
  void SetUp() override {
    SignInFixture::SetUp();
    keepAlive = container->listen(phoneEntryControllerProvider, [](const auto&, const auto&) {});
  }
  void consentAll() {
    for (int i = 0; i < 3; ++i) controller()->toggleConsent(i, true);
  }
  // Submits `text`; the callback's arguments, or none when it was not called.
  std::optional<std::pair<QString, std::optional<QString>>> submit(const QString& text) {
    std::optional<std::pair<QString, std::optional<QString>>> routed;
    auto c = controller();
    run([&]() -> QCoro::Task<> {
      co_await c->submit(text, texts(),
                         [&](QString e164, std::optional<QString> method) { routed.emplace(e164, method); });
    });
    return routed;
  }
  foundation::Subscription keepAlive;
};

TEST_F(PhoneEntryControllerTest, SendsTheNormalizedNumberWithTheFlagsAndReportsTheMethod) {
  consentAll();
  EXPECT_TRUE(controller()->state().canSubmit(kTyped));
  transport->enqueue(testing::envelopeReply({{"method", "CLOUD_PASSWORD"}}));
  const auto routed = submit(kTyped);
  ASSERT_TRUE(routed);
  EXPECT_EQ(routed->first, u"+79991234567"_s);
  EXPECT_EQ(routed->second, u"CLOUD_PASSWORD"_s);
  ASSERT_EQ(requestPaths(), QStringList{u"POST /api/v1/auth/otp/send"_s});
  EXPECT_EQ(requestBody(0), Json({{"phone", "+79991234567"},
                                  {"forceSms", false},
                                  {"supportsCloudPassword", true},
                                  {"deviceId", "install-1"}}));
  EXPECT_FALSE(controller()->state().isSubmitting);
}

TEST_F(PhoneEntryControllerTest, AnUnreadableDeviceIdOnlyDropsItsKey) {
  consentAll();
  device->fails = true;
  transport->enqueue(testing::envelopeReply({{"method", "SMS"}}));
  ASSERT_TRUE(submit(kTyped));
  EXPECT_FALSE(requestBody(0).contains("deviceId"));
}

TEST_F(PhoneEntryControllerTest, NothingIsSentWithoutEveryConsentOrForAShortNumber) {
  controller()->toggleConsent(0, true);
  controller()->toggleConsent(1, true);
  EXPECT_FALSE(submit(kTyped));
  controller()->toggleConsent(2, true);
  EXPECT_FALSE(submit(u"8 999 123"_s));
  EXPECT_TRUE(transport->requests().isEmpty());
  PhoneEntryState expected;
  expected.consents = {true, true, true};
  EXPECT_EQ(controller()->state(), expected);
}

TEST_F(PhoneEntryControllerTest, FailuresBecomeStateFieldsAndNeverCallBack) {
  struct Case {
    const char* name;
    FakeReply reply;
    std::optional<QString> inlineError;
    std::optional<QString> banner;
  };
  const Case cases[] = {
      {"no connection", FakeReply::fail(HttpErrorKind::connectionError), std::nullopt, u"network"_s},
      {"unreachable beats the rate limit",
       errorReply(429, "AUTH.OTP_PHONE_UNREACHABLE", "x").withHeader(u"retry-after"_s, u"30"_s),
       u"unreachable"_s, std::nullopt},
      {"rate limited", errorReply(429, "RATE_LIMIT.EXCEEDED", "x"), std::nullopt, u"rate"_s},
      {"invalid phone", errorReply(400, "AUTH.INVALID_PHONE", "x"), u"invalid"_s, std::nullopt},
      {"validation", errorReply(400, "VALIDATION.FAILED", "bad"), u"invalid"_s, std::nullopt},
      {"other refusal shows its message", errorReply(400, "AUTH.SOMETHING", "Request failed"),
       u"Request failed"_s, std::nullopt},
      {"send failed", errorReply(502, "AUTH.OTP_SEND_FAILED"), std::nullopt, u"send-failed"_s},
  };
  consentAll();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    transport->enqueue(c.reply);
    EXPECT_FALSE(submit(kTyped));
    const PhoneEntryState& s = controller()->state();
    EXPECT_FALSE(s.isSubmitting);
    EXPECT_EQ(s.inlineError, c.inlineError);
    EXPECT_EQ(s.networkError, c.banner.has_value());
    EXPECT_EQ(s.networkErrorMessage, c.banner);
    EXPECT_FALSE(s.unexpectedError);
  }
}

TEST_F(PhoneEntryControllerTest, AnUnclassifiedFailureWaitsToBeShownOnce) {
  consentAll();
  transport->enqueue(errorReply(500, "SYSTEM.BROKEN", "boom"));
  EXPECT_FALSE(submit(kTyped));
  ASSERT_TRUE(controller()->state().unexpectedError);
  EXPECT_EQ(controller()->state().unexpectedError->code, u"SYSTEM.BROKEN"_s);
  controller()->consumeUnexpectedError();
  EXPECT_FALSE(controller()->state().unexpectedError);
}

TEST_F(PhoneEntryControllerTest, AReplyWithoutABodyStillRoutesWithNoMethod) {
  consentAll();
  transport->enqueue(FakeReply::bytes(200, {}));
  const auto routed = submit(kTyped);
  ASSERT_TRUE(routed);
  EXPECT_EQ(routed->second, std::nullopt);
}

TEST_F(PhoneEntryControllerTest, ChangingTheCountryClearsTheInlineErrorOnlyForAnotherCountry) {
  consentAll();
  transport->enqueue(errorReply(400, "AUTH.INVALID_PHONE"));
  submit(kTyped);
  ASSERT_TRUE(controller()->state().inlineError);
  controller()->setCountry(phoneEntryInitialCountry());
  EXPECT_TRUE(controller()->state().inlineError);
  const auto other = countryByIsoCode(u"KZ"_s).value_or(Country{u"XX"_s, u"+1"_s, {}, {}, 10, 10, {}, {}});
  controller()->setCountry(other);
  EXPECT_EQ(controller()->state().country.isoCode, other.isoCode);
  EXPECT_FALSE(controller()->state().inlineError);
}

TEST(PhoneEntryDestinationTest, RoutesBySignInMethod) {
  const QString phone = u"+79991234567"_s;
  const auto service = phoneEntryDestination(phone, u"PASSWORD"_s);
  EXPECT_EQ(service.location, u"/auth/service-login"_s);
  EXPECT_EQ(std::any_cast<QString>(service.extra), phone);
  for (const QString& method : {u"CLOUD_PASSWORD"_s, u"CLOUD_PASSWORD_OTP"_s}) {
    const auto password = phoneEntryDestination(phone, method);
    EXPECT_EQ(password.location, u"/auth/password-login"_s);
    EXPECT_EQ(*std::any_cast<std::shared_ptr<const PasswordLoginArgs>>(password.extra),
              (PasswordLoginArgs{phone, false}));
  }
  const std::pair<std::optional<QString>, bool> otpCases[] = {
      {u"PUSH"_s, true}, {u"SMS"_s, false}, {std::nullopt, false}, {u"SOMETHING_NEW"_s, false}};
  for (const auto& [method, push] : otpCases) {
    const auto otp = phoneEntryDestination(phone, method);
    EXPECT_EQ(otp.location, u"/auth/otp"_s);
    EXPECT_EQ(*std::any_cast<std::shared_ptr<const OtpScreenArgs>>(otp.extra),
              (OtpScreenArgs{phone, push, false, std::nullopt}));
  }
}

TEST(MaskPhoneE164Test, HidesTheMiddleDigits) {
  const std::pair<QString, QString> cases[] = {
      {u"+7 999 123-45-67"_s, u"+7999*****67"_s},
      {u"+79991234567"_s, u"+7999*****67"_s},
      {u"123456"_s, u"123456"_s},
      {u" 12-345 "_s, u"12-345"_s},
      {u"(123) 456-7"_s, u"1234*67"_s},
  };
  for (const auto& [input, masked] : cases) EXPECT_EQ(maskPhoneE164(input), masked) << input.toStdString();
}

TEST(MaskPhoneE164Test, ForALogOnlyTheLastTwoDigitsShow) {
  const std::pair<QString, QString> cases[] = {
      {u"+79991234567"_s, u"+*********67"_s},
      {u" +7 999 123-45-67 "_s, u"+*********67"_s},
      {u"123456"_s, u"****56"_s},
      {u"123"_s, u"**3"_s},
      {u""_s, u""_s},
  };
  for (const auto& [input, masked] : cases) EXPECT_EQ(maskPhoneForLog(input), masked) << input.toStdString();
}

// The console line of a code request names the endpoint, never the whole number.
TEST_F(PhoneEntryControllerTest, TheConsoleShowsOnlyTheLastDigitsOfTheNumber) {
  consentAll();
  transport->enqueue(testing::envelopeReply({{"method", "SMS"}}));
  foundation::DebugPrintCapture capture;
  ASSERT_TRUE(submit(kTyped));
  transport->enqueue(FakeReply::fail(HttpErrorKind::connectionError));
  submit(kTyped);
  ASSERT_FALSE(capture.lines().isEmpty());
  for (const QString& line : capture.lines()) {
    EXPECT_FALSE(line.contains(u"1234567"_s)) << line.toStdString();
  }
  EXPECT_TRUE(capture.lines().first().endsWith(u"/auth/otp/send phone=+*********67"_s))
      << capture.lines().first().toStdString();
}

}  // namespace
}  // namespace halvoren
