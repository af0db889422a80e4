// ctest-label: realtime (loopback sockets and servers, on real time)
// The local backend's cloud password: a first password, a change with the current one or with the change
// code it prints, the refusals the client maps, and the delete.
#include "tests/support/backend/settings_password_routes.h"
#include "tests/support/test_backend.h"

#include "foundation/async/fake_clock.h"
#include "foundation/http/http_client.h"
#include "foundation/http/http_exception.h"
#include "foundation/http/qt_http_transport.h"
#include "foundation/testing/run_async.h"
#include "halvoren_api/api/auth_api.h"
#include "halvoren_api/api/auth_password_api.h"

#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

namespace halvoren::testing {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::HttpException;
using foundation::testing::runTask;

class SettingsPasswordBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(backend_.seed(u"demo"_s));
    ASSERT_TRUE(backend_.start());
    client_ =
        std::make_shared<foundation::HttpClient>(foundation::BaseOptions{.baseUrl = backend_.baseUrl()},
                                                 std::make_shared<foundation::QtHttpTransport>(realClock_));
    api::AuthApi auth(client_);
    runTask(auth.sendOtp(api::SendOtpRequest{.phone = TestBackend::demoPhone()}));
    const auto reply = runTask(auth.verifyOtp(api::VerifyOtpRequest{
        .phone = TestBackend::demoPhone(),
        .code = backend_.sentCode(TestBackend::demoPhone()).value_or(QString()),
        .deviceInfo = api::DeviceInfo{
            .deviceId = u"d"_s, .deviceName = u"Desk"_s, .platform = api::DeviceInfoPlatformEnum::DESKTOP}}));
    client_->options().headers.set(u"Authorization"_s,
                                   u"Bearer "_s + reply.data.value().data.tokens.value().accessToken);
  }
  api::AuthPasswordApi passwords() const { return api::AuthPasswordApi(client_); }
  bool enabled() const {
    const auto reply = runTask(passwords().getPasswordStatus());
    return reply.data && reply.data->data && reply.data->data->enabled;
  }
  // The code of a refused call, or empty when it was accepted.
  template <typename T>
  QString refusal(QCoro::Task<T> task) {
    try {
      runTask(std::move(task));
    } catch (const HttpException& e) {
      const foundation::Json* body = e.response() ? e.response()->data.json() : nullptr;
      const QString code = body ? foundation::jsonString((*body)["error"]["code"]) : QString();
      return QString::number(e.response() ? e.response()->statusCode.value_or(0) : 0) + u' ' + code;
    }
    return {};
  }
  QString setPassword(std::optional<QString> current, QString fresh,
                      std::optional<QString> code = std::nullopt) {
    return refusal(passwords().setPassword(
        api::SetPasswordRequest{.newPassword = fresh, .currentPassword = current, .otpCode = code}));
  }

  foundation::FakeClock clock_;
  foundation::SystemClock realClock_;
  TestBackend backend_{clock_};
  std::shared_ptr<foundation::HttpClient> client_;
};

TEST_F(SettingsPasswordBackendTest, ChangesNeedTheCurrentPasswordOrTheChangeCode) {
  EXPECT_TRUE(enabled()) << "the demo people start with a password";
  EXPECT_EQ(refusal(passwords().deletePassword(api::DeletePasswordRequest{.currentPassword = u"nope"_s})),
            u"400 AUTH.CURRENT_PASSWORD_INVALID"_s);
  EXPECT_EQ(refusal(passwords().deletePassword(
                api::DeletePasswordRequest{.currentPassword = SettingsPasswordRoutes::kDemoPassword})),
            QString());
  EXPECT_FALSE(enabled());
  EXPECT_EQ(refusal(passwords().requestPasswordChangeCode()), u"400 AUTH.PASSWORD_NOT_SET"_s);
  EXPECT_EQ(setPassword(std::nullopt, u"short"_s), u"400 AUTH.PASSWORD_POLICY"_s);
  EXPECT_EQ(setPassword(std::nullopt, u"first-pass"_s), QString());
  EXPECT_TRUE(enabled());
  const auto status = runTask(passwords().getPasswordStatus());
  EXPECT_TRUE(status.data->data->updatedAt);

  EXPECT_EQ(setPassword(std::nullopt, u"second-pass"_s), u"400 AUTH.CURRENT_PASSWORD_INVALID"_s);
  EXPECT_EQ(setPassword(u"wrong"_s, u"second-pass"_s), u"400 AUTH.CURRENT_PASSWORD_INVALID"_s);
  EXPECT_EQ(setPassword(u"first-pass"_s, u"second-pass"_s), QString());

  ::testing::internal::CaptureStderr();
  EXPECT_EQ(refusal(passwords().requestPasswordChangeCode()), QString());
  const std::string printed = ::testing::internal::GetCapturedStderr();
  const auto match = QRegularExpression(uR"(password change code for user \d+ : (\d{6}))"_s)
                         .match(QString::fromStdString(printed));
  ASSERT_TRUE(match.hasMatch()) << printed;
  EXPECT_EQ(refusal(passwords().requestPasswordChangeCode()), u"429 AUTH.OTP_RESEND_TOO_SOON"_s);
  EXPECT_EQ(setPassword(std::nullopt, u"third-pass"_s, u"000000x"_s), u"400 AUTH.INVALID_OTP"_s);
  EXPECT_EQ(setPassword(std::nullopt, u"third-pass"_s, match.captured(1)), QString());
  EXPECT_EQ(setPassword(std::nullopt, u"fourth-pass"_s, match.captured(1)), u"400 AUTH.INVALID_OTP"_s)
      << "a code is used once";

  EXPECT_EQ(
      refusal(passwords().deletePassword(api::DeletePasswordRequest{.currentPassword = u"second-pass"_s})),
      u"400 AUTH.CURRENT_PASSWORD_INVALID"_s);
  EXPECT_EQ(
      refusal(passwords().deletePassword(api::DeletePasswordRequest{.currentPassword = u"third-pass"_s})),
      QString());
  EXPECT_FALSE(enabled());
  EXPECT_EQ(refusal(passwords().cancelPasswordReset()), QString());
}

}  // namespace
}  // namespace halvoren::testing
