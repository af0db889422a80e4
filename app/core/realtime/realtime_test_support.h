// Test fixture pieces for the realtime services: a FakeClock, a scripted token endpoint on a fake HTTP
// transport, and replies in the shape of the REST envelope. Tests only (include from *_test.cpp).
#pragma once

#include "foundation/async/fake_clock.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/json/json.h"

#include <QtCore/QHash>
#include <QtCore/QUrl>

#include <functional>
#include <memory>

namespace halvoren::testing {

// Answers the two token operations: connection tokens "conn-<n>", channel tokens "sub-<channel>-<n>", each
// valid for `tokenLife` from the fake clock's now; `channelStatus` may refuse a channel with another status.
class TokenEndpoint {
 public:
  explicit TokenEndpoint(foundation::FakeClock& clock) : clock_(clock) {
    transport = std::make_shared<foundation::FakeHttpTransport>(clock);
    transport->setResponder([this](const foundation::TransportRequest& request) { return answer(request); });
    foundation::BaseOptions base;
    base.baseUrl = QStringLiteral("https://api.test");
    client = std::make_shared<foundation::HttpClient>(base, transport);
  }

  static foundation::FakeReply tokenReply(const QString& token, const foundation::DateTime& expiresAt) {
    return foundation::FakeReply::json(
        200,
        {{"success", true},
         {"data", {{"token", token.toStdString()}, {"expiresAt", expiresAt.toIso8601String().toStdString()}}},
         {"error", nullptr},
         {"meta", {{"requestId", "r1"}}}});
  }

  foundation::FakeReply answer(const foundation::TransportRequest& request) {
    const QString path = request.url.path();
    const auto expiresAt = clock_.now() + std::chrono::duration_cast<std::chrono::microseconds>(tokenLife);
    if (path.endsWith(QStringLiteral("/connection-token"))) {
      ++connectionRequests;
      return tokenReply(QStringLiteral("conn-%1").arg(connectionRequests), expiresAt);
    }
    if (path.endsWith(QStringLiteral("/subscription-token"))) {
      const auto body = foundation::parseJson(request.body.value_or(QByteArray()));
      const QString channel = foundation::jsonString(body.at("channel"));
      const int n = ++channelRequests[channel];
      const int status = channelStatus ? channelStatus(channel) : 200;
      if (status != 200)
        return foundation::FakeReply::json(status, {{"success", false}, {"error", {{"code", "X"}}}});
      return tokenReply(QStringLiteral("sub-%1-%2").arg(channel).arg(n), expiresAt);
    }
    return foundation::FakeReply::json(404, {{"success", false}});
  }

  std::shared_ptr<foundation::FakeHttpTransport> transport;
  std::shared_ptr<foundation::HttpClient> client;
  std::chrono::milliseconds tokenLife = std::chrono::minutes(10);
  std::function<int(const QString& channel)> channelStatus;
  int connectionRequests = 0;
  QHash<QString, int> channelRequests;

 private:
  foundation::FakeClock& clock_;
};

}  // namespace halvoren::testing
