// Signing a user in to the local test backend over real HTTP, for tests that act as that user: the phone, the
// one-time code the backend recorded, and an HTTP client that carries the access token from then on.
//
//   BackendSession ann = signInToBackend(backend, realClock, TestBackend::demoPhone());
//   api::ChatApi(ann.client).listChats(30, false);      // as Ann; ann.userId is her id
//
// Tests only. UI thread; the clock drives the client's transport (a real clock: the sockets are real).
#pragma once

#include "foundation/http/http_client.h"
#include "foundation/http/qt_http_transport.h"
#include "foundation/json/json.h"
#include "foundation/testing/run_async.h"
#include "halvoren_api/api/auth_api.h"
#include "tests/support/test_backend.h"

#include <memory>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren::testing {

struct BackendSession {
  qint64 userId = 0;
  std::shared_ptr<foundation::HttpClient> client;
  // The client's transport, for tests that wait until it has no exchange under way.
  std::shared_ptr<foundation::QtHttpTransport> transport;
  // The pair the sign-in issued, for tests that hand the session to a client of their own.
  QString accessToken;
  QString refreshToken;
};

inline BackendSession signInToBackend(TestBackend& backend, foundation::Clock& clock, const QString& phone) {
  auto transport = std::make_shared<foundation::QtHttpTransport>(clock);
  auto client = std::make_shared<foundation::HttpClient>(
      foundation::BaseOptions{.baseUrl = backend.baseUrl()}, transport);
  api::AuthApi auth(client);
  foundation::testing::runTask(auth.sendOtp(api::SendOtpRequest{.phone = phone}));
  const auto reply = foundation::testing::runTask(auth.verifyOtp(api::VerifyOtpRequest{
      .phone = phone,
      .code = backend.sentCode(phone).value_or(QString()),
      .deviceInfo = api::DeviceInfo{.deviceId = QStringLiteral("device-") + phone,
                                    .deviceName = QStringLiteral("Test desktop"),
                                    .platform = api::DeviceInfoPlatformEnum::DESKTOP}}));
  const auto tokens = reply.data.value().data.tokens.value();
  const QString access = tokens.accessToken;
  client->options().headers.set(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + access);
  const foundation::Json claims = foundation::parseJson(
      QByteArray::fromBase64(access.split(u'.').value(1).toLatin1(), QByteArray::Base64UrlEncoding));
  return BackendSession{QString::fromStdString(claims["sub"].get<std::string>()).toLongLong(), client,
                        std::move(transport), access, tokens.refreshToken};
}

}  // namespace halvoren::testing
