// CentrifugoClient: one websocket connection to a Centrifugo-protocol server (JSON protocol), with its
// channel subscriptions.
//
// connect() opens the socket, sends the connect command with the token (asking the getter when there is
// none), then subscribes every wanted subscription. A lost socket, a missed server ping (the announced
// interval plus maxServerPingDelay) or a command without a reply within `timeout` reconnects after a jittered
// back-off between minReconnectDelay and maxReconnectDelay; subscriptions are subscribed again on each new
// connection. Tokens with a lifetime are refreshed through the getters when the server's ttl runs out.
// Server pings are answered with a pong when the server asks for it. disconnect() stops all of that.
//
//   auto client = std::make_shared<CentrifugoClient>(u"wss://rt.example/connection/websocket"_s, config,
//   clock); auto sub = client->newSubscription(u"chat:42"_s, subConfig); Subscription s =
//   sub->publication().listen([](const CentrifugoPublication& p) { … }); sub->subscribe(); client->connect();
//
// UI thread only. Every timer runs on the injected clock, which must outlive the client. Events reach
// listeners on a later turn (foundation Stream). Destroying the client closes the socket without events.
#pragma once

#include "foundation/async/duration.h"
#include "foundation/async/lifetime.h"
#include "foundation/async/timer.h"
#include "foundation/json/json.h"
#include "foundation/reactive/stream.h"
#include "foundation/realtime/centrifugo_client_config.h"
#include "foundation/realtime/centrifugo_events.h"
#include "foundation/realtime/reconnect_backoff.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class QWebSocket;
class QObject;

namespace halvoren::foundation {

class Clock;

class CentrifugoSubscription;

// The server refused a command; `code` and `message` are the server's, `temporary` its retry advice.
struct CentrifugoReplyError {
  int code = 0;
  QString message;
  bool temporary = false;
};

class CentrifugoClient {
 public:
  CentrifugoClient(QString url, CentrifugoClientConfig config, Clock& clock);
  ~CentrifugoClient();
  CentrifugoClient(const CentrifugoClient&) = delete;
  CentrifugoClient& operator=(const CentrifugoClient&) = delete;

  // From disconnected: starts connecting. Does nothing while connecting or connected.
  void connect();
  // Closes the socket and stops reconnecting; wanted subscriptions wait (subscribing) for the next connect.
  void disconnect();
  CentrifugoClientState state() const { return state_; }
  // Replaces the connection token used by the next connect; an empty one makes it ask the getter.
  void setToken(QString token) { token_ = std::move(token); }

  // A new subscription for `channel`, registered with this client. Throws StateError when the channel
  // already has one.
  std::shared_ptr<CentrifugoSubscription> newSubscription(const QString& channel,
                                                          CentrifugoSubscriptionConfig config);
  std::shared_ptr<CentrifugoSubscription> getSubscription(const QString& channel) const;
  // Unsubscribes it and forgets it; the channel can then get a new subscription.
  void removeSubscription(const std::shared_ptr<CentrifugoSubscription>& subscription);

  Stream<CentrifugoConnectingEvent> connecting() const { return connecting_.stream(); }
  Stream<CentrifugoConnectedEvent> connected() const { return connected_.stream(); }
  Stream<CentrifugoDisconnectedEvent> disconnected() const { return disconnected_.stream(); }

  const QString& url() const { return url_; }
  Clock& clock() const { return clock_; }

 private:
  friend class CentrifugoSubscription;
  using ReplyHandler =
      std::function<void(const Json& result, const std::optional<CentrifugoReplyError>& error)>;
  struct Pending;

  void startConnecting();
  static QCoro::Task<> fetchTokenAndOpen(CentrifugoClient* self, LifetimeToken alive, quint64 attempt);
  void openSocket(quint64 attempt);
  void onSocketOpen();
  void onSocketClosed();
  void onText(const QString& text);
  void handleMessage(Json& message);
  void handlePush(Json& push);
  void onConnectReply(const Json& result, const std::optional<CentrifugoReplyError>& error);
  void armPingWatchdog();
  void scheduleRefresh(qint64 ttlSeconds);
  static QCoro::Task<> refreshToken(CentrifugoClient* self, LifetimeToken alive, quint64 connection);

  // Tears the socket down and either schedules a reconnect (connecting) or stops (disconnected).
  void reconnectLater(int code, const QString& reason);
  void stop(int code, const QString& reason);
  void closeSocket();
  void moveSubscriptionsToSubscribing(int code, const QString& reason);

  // Sends a command; `handler` gets the result or the error. A command without a reply within the time-out
  // breaks the connection (`timeoutCode`). Returns false when there is no open connection.
  bool send(const char* method, Json params, ReplyHandler handler, int timeoutCode);
  void sendRaw(const QByteArray& frame);
  bool isOpen() const { return state_ == CentrifugoClientState::connected; }
  quint64 connectionId() const { return connectionSeq_; }

  void setState(CentrifugoClientState next) { state_ = next; }

  QString url_;
  CentrifugoClientConfig config_;
  Clock& clock_;
  QString token_;
  CentrifugoClientState state_ = CentrifugoClientState::disconnected;
  ReconnectBackoff backoff_;
  std::unique_ptr<QObject> socketContext_;
  QWebSocket* socket_ = nullptr;  // owned by socketContext_
  bool socketOpen_ = false;
  quint64 connectionSeq_ = 0;  // grows with every socket; stale callbacks compare against it
  quint32 nextCommandId_ = 1;
  std::map<quint32, std::shared_ptr<Pending>> pending_;
  bool sendPong_ = false;
  Duration pingInterval_{0};
  Timer pingWatchdog_;
  Timer reconnectTimer_;
  Timer refreshTimer_;
  QHash<QString, std::shared_ptr<CentrifugoSubscription>> subscriptions_;
  StreamController<CentrifugoConnectingEvent> connecting_;
  StreamController<CentrifugoConnectedEvent> connected_;
  StreamController<CentrifugoDisconnectedEvent> disconnected_;
  Lifetime lifetime_;
};

}  // namespace halvoren::foundation
