// ctest-label: realtime (loopback sockets and servers, on real time)
// Signing up a new phone number on the local test backend through the client's REST objects: the code check
// hands out a registration token, which checks usernames and registers once; the refusals carry the codes the
// profile set-up maps, and the new account is signed in and found by its number afterwards.
#include "tests/support/test_backend.h"

#include "foundation/async/clock.h"
#include "foundation/http/http_client.h"
#include "foundation/http/http_exception.h"
#include "foundation/http/qt_http_transport.h"
#include "foundation/testing/run_async.h"
#include "halvoren_api/api/auth_api.h"
#include "halvoren_api/api/auth_public_api.h"
#include "halvoren_api/api/user_profile_api.h"

#include <gtest/gtest.h>

namespace halvoren::testing {
namespace registration_backend_test {
namespace {

using namespace Qt::StringLiterals;
using foundation::HttpException;
using foundation::Json;
using foundation::testing::runTask;

const QString kNewPhone = u"+79990001234"_s;

QString codeOf(const HttpException& e) {
  if (!e.response()) return {};
  const Json* body = e.response()->data.json();
  if (!body || !body->is_object() || !body->contains("error") || !(*body)["error"].is_object()) return {};
  return foundation::jsonString((*body)["error"]["code"]);
}

const api::DeviceInfo kDevice{.deviceId = u"device"_s,
                              .deviceName = u"Test desktop"_s,
                              .platform = api::DeviceInfoPlatformEnum::DESKTOP};

class RegistrationBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(backend_.seed(u"demo"_s));
    ASSERT_TRUE(backend_.start());
    client_ = std::make_shared<foundation::HttpClient>(foundation::BaseOptions{.baseUrl = backend_.baseUrl()},
                                                       std::make_shared<foundation::QtHttpTransport>(clock_));
  }

  api::VerifyOtpResponse verify(const QString& phone) {
    api::AuthApi auth(client_);
    runTask(auth.sendOtp(api::SendOtpRequest{.phone = phone}));
    return runTask(auth.verifyOtp(api::VerifyOtpRequest{.phone = phone,
                                                        .code = backend_.sentCode(phone).value_or(QString()),
                                                        .deviceInfo = kDevice}))
        .data.value()
        .data;
  }

  // The status and error code of registering with `token` and `username`; 200 and none when it succeeds.
  std::pair<int, QString> registerWith(const QString& token, const QString& username,
                                       std::optional<api::CompleteRegistrationResponse>* tokens = nullptr) {
    try {
      const auto reply = runTask(api::AuthApi(client_).completeRegistration(
          api::CompleteRegistrationRequest{.registrationToken = token,
                                           .firstName = u" Vera "_s,
                                           .lastName = u"Sokolova"_s,
                                           .username = username,
                                           .deviceInfo = kDevice,
                                           .privacyPolicyAccepted = true,
                                           .privacyPolicyVersion = u"1.0.0"_s}));
      if (tokens) *tokens = reply.data.value().data;
    } catch (const HttpException& e) {
      return {e.response() ? e.response()->statusCode.value_or(0) : 0, codeOf(e)};
    }
    return {200, QString()};
  }

  foundation::SystemClock clock_;
  TestBackend backend_{clock_};
  std::shared_ptr<foundation::HttpClient> client_;
};

TEST_F(RegistrationBackendTest, ATokenChecksUsernamesAndRegistersOnceWithTheCodesTheClientMaps) {
  const api::VerifyOtpResponse verified = verify(kNewPhone);
  EXPECT_FALSE(verified.tokens.has_value()) << "a number without an account is not signed in";
  const QString token = verified.registrationToken.value_or(QString());
  ASSERT_FALSE(token.isEmpty());

  using Reason = api::UsernameUnavailableReason;
  const auto availability = [&](const QString& name, const QString& with) {
    const auto data = runTask(api::AuthPublicApi(client_).checkRegistrationUsernameAvailability(name, with))
                          .data.value()
                          .data;
    return std::make_pair(data.available, data.reason);
  };
  EXPECT_EQ(availability(u"vera_s"_s, token), std::make_pair(true, std::optional<Reason>()));
  EXPECT_EQ(availability(u"support"_s, token), std::make_pair(false, std::optional(Reason::RESERVED)));

  struct Refusal {
    const char* what;
    QString token;
    QString username;
    std::pair<int, QString> expected;
  };
  for (const Refusal& r : std::vector<Refusal>{
           {"a token never handed out",
            u"reg-unknown"_s,
            u"vera_s"_s,
            {401, u"AUTH.REGISTRATION_TOKEN_INVALID"_s}},
           {"a malformed username", token, u"Bad-Name"_s, {400, u"AUTH.USERNAME_INVALID_FORMAT"_s}},
           {"a reserved username", token, u"support"_s, {400, u"AUTH.USERNAME_INVALID_FORMAT"_s}},
       }) {
    EXPECT_EQ(registerWith(r.token, r.username), r.expected) << r.what;
  }

  std::optional<api::CompleteRegistrationResponse> tokens;
  ASSERT_EQ(registerWith(token, u"vera_s"_s, &tokens), std::make_pair(200, QString()));
  EXPECT_EQ(registerWith(token, u"vera_s2"_s), std::make_pair(401, u"AUTH.REGISTRATION_TOKEN_INVALID"_s))
      << "a token registers once";

  // Another newcomer finds the username taken, in the check and in the registration.
  const QString second = verify(u"+79990005678"_s).registrationToken.value_or(QString());
  EXPECT_EQ(availability(u"vera_s"_s, second), std::make_pair(false, std::optional(Reason::TAKEN)));
  EXPECT_EQ(registerWith(second, u"vera_s"_s), std::make_pair(400, u"AUTH.USERNAME_TAKEN"_s));

  // Signed in as the new user, with the names as given (trimmed).
  client_->options().headers.set(u"Authorization"_s, u"Bearer "_s + tokens->accessToken);
  const auto profile = runTask(api::UserProfileApi(client_).getUserProfile()).data.value().data;
  EXPECT_EQ(profile.firstName, u"Vera"_s);
  EXPECT_EQ(profile.username, u"vera_s"_s);
  // The number has an account now: its next code check signs in.
  client_->options().headers.remove(u"Authorization"_s);
  EXPECT_TRUE(verify(kNewPhone).tokens.has_value());
  const std::optional<Json> found = backend_.inspect(u"user-by-phone "_s + kNewPhone);
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ((*found)["username"], "vera_s");
}

}  // namespace
}  // namespace registration_backend_test
}  // namespace halvoren::testing
