// RealtimeTestServer: a local realtime server on 127.0.0.1 that speaks the Centrifugo JSON protocol over
// TLS websockets, for tests and the local test backend.
//
// It answers connect, subscribe, unsubscribe, refresh and sub_refresh; the test scripts the rest: token
// checks and refusals, publications, server pings, disconnects, dropped sockets, and what it records.
//
//   RealtimeTestServer server;
//   ASSERT_TRUE(server.start());
//   config.url = server.url();                        // wss://127.0.0.1:<port>/connection/websocket
//   config.extraCaCertificates = RealtimeTestServer::caCertificates();
//   server.setSubscribeCheck([](const QString& channel, const QString& token)
//                                -> std::optional<RealtimeRefusal> {
//     if (token != u"ok"_s) return RealtimeRefusal{103, u"permission denied"_s};
//     return std::nullopt;
//   });
//   spinUntil([&] { return server.subscribedChannels().contains(u"chat:1"_s); }, 5s);
//   server.publish(u"chat:1"_s, Json{{"text", "hi"}});
//   server.sendPing();
//   server.dropAll();                                            // sockets cut without a close frame
//
// Real sockets and real time: tests wait for it with spinUntil, never with sleeps. The certificate and key
// it serves are committed beside this file (test equipment only). UI thread only; destroying it closes
// every connection.
#pragma once

#include "foundation/json/json.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtNetwork/QSslCertificate>
#include <QtNetwork/QSslConfiguration>

#include <functional>
#include <memory>
#include <optional>

namespace halvoren::testing {

// A command error the server answers with.
struct RealtimeRefusal {
  int code = 0;
  QString message;
  bool temporary = false;
};

class RealtimeTestServer {
 public:
  using ConnectCheck = std::function<std::optional<RealtimeRefusal>(const QString& token)>;
  using SubscribeCheck =
      std::function<std::optional<RealtimeRefusal>(const QString& channel, const QString& token)>;
  // Told of each connection that completes its connect (`open` true, with the token it connected with) and
  // again when that connection ends, however it ends (`open` false, the same token).
  using ConnectionWatch = std::function<void(const QString& token, bool open)>;

  RealtimeTestServer();
  ~RealtimeTestServer();
  RealtimeTestServer(const RealtimeTestServer&) = delete;
  RealtimeTestServer& operator=(const RealtimeTestServer&) = delete;

  // Listens on 127.0.0.1; `port` 0 picks a free one.
  bool start(quint16 port = 0);
  quint16 port() const;
  // Drops every connection and stops listening; start(port) listens again on the same port.
  void stop();
  QString url() const;

  // The certificate clients must trust, and the server side's TLS configuration.
  static QList<QSslCertificate> caCertificates();
  static QSslConfiguration serverSslConfiguration();

  // Every token and channel is accepted unless a check says otherwise.
  void setConnectCheck(ConnectCheck check);
  void setSubscribeCheck(SubscribeCheck check);
  void setConnectionWatch(ConnectionWatch watch);
  // Announced in the connect reply; 0 announces no pings. Pings are sent only by sendPing(). Any JSON number
  // (1e300 included) is sent as given.
  void setPingInterval(foundation::Json seconds);
  // When set, replies to connect / subscribe say the token expires after so many seconds.
  void setConnectionTtl(std::optional<foundation::Json> seconds);
  void setSubscriptionTtl(std::optional<foundation::Json> seconds);
  // While false, commands are recorded but not answered (for command time-outs).
  void setAnswerCommands(bool answer);

  // Sends a publication to every connection subscribed to `channel`; returns how many it reached.
  int publish(const QString& channel, const foundation::Json& data);
  // Sends a ping ({}) to every connected client.
  void sendPing();
  // A disconnect push followed by a close frame with the same code.
  void disconnectAll(int code, const QString& reason);
  // Aborts every socket without a close frame (a network drop).
  void dropAll();
  // A server-side unsubscribe push for `channel`.
  void unsubscribeAll(const QString& channel, int code, const QString& reason);

  // Connections that completed the connect command and are still open.
  int connectedClients() const;
  int connectCommands() const;
  QStringList connectTokens() const;
  // Channels subscribed on open connections, sorted, one entry per connection and channel.
  QStringList subscribedChannels() const;
  int subscribeCommands(const QString& channel) const;
  QStringList subscribeTokens(const QString& channel) const;
  int pongs() const;
  // Every command received, in order of arrival.
  QList<foundation::Json> commands() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace halvoren::testing
