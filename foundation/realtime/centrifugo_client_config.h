// How a CentrifugoClient connects: token source, time-outs, back-off, ping tolerance and TLS trust.
//
//   CentrifugoClientConfig config;
//   config.getToken = [service] { return service->connectionTokenText(); };
//   config.extraCaCertificates = testCertificates;   // tests and the local backend only
//   auto client = std::make_shared<CentrifugoClient>(url, config, clock);
//
// A value type.
#pragma once

#include "foundation/async/duration.h"

#include "foundation/async/task.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtNetwork/QSslCertificate>

#include <chrono>
#include <functional>

namespace halvoren::foundation {

struct CentrifugoClientConfig {
  // Sent with the first connect; when empty the getter is asked.
  QString token;
  // Asked for a connection token when there is none and whenever the server says it expired. Throwing
  // CentrifugoUnauthorizedError gives up; other failures are retried after the back-off delay.
  std::function<QCoro::Task<QString>()> getToken;
  // Extra headers of the websocket handshake.
  QMap<QString, QString> headers;
  // A command without a reply within this time counts as a broken connection.
  Duration timeout = std::chrono::seconds(10);
  Duration minReconnectDelay = std::chrono::milliseconds(500);
  Duration maxReconnectDelay = std::chrono::seconds(20);
  // How much later than the announced ping interval a server ping may come before the connection counts
  // as lost.
  Duration maxServerPingDelay = std::chrono::seconds(10);
  QString name = QStringLiteral("qt");
  QString version;
  // Certificates trusted in addition to the system's (a local test server's self-signed one).
  QList<QSslCertificate> extraCaCertificates;
  // A value in [0, 1) for the back-off jitter; empty means a random generator.
  std::function<double()> random;
};

struct CentrifugoSubscriptionConfig {
  QString token;
  // Asked for a subscription token when there is none and whenever the server says it expired.
  // Throwing CentrifugoUnauthorizedError gives the subscription up (unsubscribed, code 1).
  std::function<QCoro::Task<QString>(QString channel)> getToken;
  Duration minResubscribeDelay = std::chrono::milliseconds(500);
  Duration maxResubscribeDelay = std::chrono::seconds(20);
};

}  // namespace halvoren::foundation
