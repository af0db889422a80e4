// signedInHttpClient: an HTTP client of the local test backend signed in as the user with `phone`, the way the
// client signs in (the code the backend sent, then the bearer token it answered), on real time through Qt's
// network stack. For the tests of the backend's route families; they run the real event loop (label them).
//
//   auto client = signedInHttpClient(backend_, realClock_, TestBackend::demoPhone());
//   api::CalendarApi calendars(client);
#pragma once

#include "tests/support/test_backend.h"

#include "foundation/http/http_client.h"
#include "foundation/http/qt_http_transport.h"
#include "foundation/testing/run_async.h"
#include "halvoren_api/api/auth_api.h"

#include <memory>

namespace halvoren::testing {

inline std::shared_ptr<foundation::HttpClient> signedInHttpClient(TestBackend& backend,
                                                                  foundation::Clock& clock,
                                                                  const QString& phone) {
  auto client =
      std::make_shared<foundation::HttpClient>(foundation::BaseOptions{.baseUrl = backend.baseUrl()},
                                               std::make_shared<foundation::QtHttpTransport>(clock));
  api::AuthApi auth(client);
  foundation::testing::runTask(auth.sendOtp(api::SendOtpRequest{.phone = phone}));
  const auto reply = foundation::testing::runTask(auth.verifyOtp(api::VerifyOtpRequest{
      .phone = phone,
      .code = backend.sentCode(phone).value_or(QString()),
      .deviceInfo = api::DeviceInfo{.deviceId = QStringLiteral("d-") + phone,
                                    .deviceName = QStringLiteral("Desk"),
                                    .platform = api::DeviceInfoPlatformEnum::DESKTOP}}));
  client->options().headers.set(
      QStringLiteral("Authorization"),
      QStringLiteral("Bearer ") + reply.data.value().data.tokens.value().accessToken);
  return client;
}

}  // namespace halvoren::testing
