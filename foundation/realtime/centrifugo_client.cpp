#include "foundation/realtime/centrifugo_client.h"

#include "foundation/async/clock.h"
#include "foundation/async/error.h"
#include "foundation/async/spawn.h"
#include "foundation/realtime/centrifugo_frame.h"
#include "foundation/realtime/centrifugo_subscription.h"
#include "foundation/realtime/centrifugo_token_fetch.h"
#include "foundation/realtime/centrifugo_unauthorized_error.h"

#include <QtCore/QObject>
#include <QtNetwork/QNetworkRequest>
#include <QtNetwork/QSslConfiguration>
#include <QtWebSockets/QWebSocket>

#include <limits>

namespace halvoren::foundation {

namespace {

const QString kArea = QStringLiteral("[realtime]");

// The server's error code for an expired token: fetch a new one and try again at once.
constexpr int kTokenExpiredError = 109;
constexpr int kInternalError = 100;

// Disconnect codes after which the server asks the client not to come back.
bool isTerminalDisconnect(int code) { return (code >= 3500 && code < 4000) || (code >= 4500 && code < 5000); }
bool isServerDisconnectCode(int code) { return code >= 3000 && code < 5000; }

}  // namespace

struct CentrifugoClient::Pending {
  std::string method;
  ReplyHandler handler;
  Timer timer;
};

CentrifugoClient::CentrifugoClient(QString url, CentrifugoClientConfig config, Clock& clock)
    : url_(std::move(url)),
      config_(std::move(config)),
      clock_(clock),
      token_(config_.token),
      backoff_(config_.minReconnectDelay, config_.maxReconnectDelay, config_.random) {}

CentrifugoClient::~CentrifugoClient() {
  lifetime_.end();
  for (auto& sub : subscriptions_) sub->detach();
  subscriptions_.clear();
  closeSocket();
}

void CentrifugoClient::connect() {
  if (state_ != CentrifugoClientState::disconnected) return;
  state_ = CentrifugoClientState::connecting;
  backoff_.reset();
  connecting_.add({centrifugo_codes::connectCalled, QStringLiteral("connect called")});
  startConnecting();
}

void CentrifugoClient::disconnect() {
  stop(centrifugo_codes::disconnectCalled, QStringLiteral("disconnect called"));
}

std::shared_ptr<CentrifugoSubscription> CentrifugoClient::newSubscription(
    const QString& channel, CentrifugoSubscriptionConfig config) {
  if (subscriptions_.contains(channel)) {
    throw StateError(QStringLiteral("Subscription to the channel already exists: ") + channel);
  }
  auto sub = std::make_shared<CentrifugoSubscription>(this, channel, std::move(config));
  subscriptions_.insert(channel, sub);
  return sub;
}

std::shared_ptr<CentrifugoSubscription> CentrifugoClient::getSubscription(const QString& channel) const {
  return subscriptions_.value(channel);
}

void CentrifugoClient::removeSubscription(const std::shared_ptr<CentrifugoSubscription>& subscription) {
  if (!subscription) return;
  subscription->unsubscribe();
  auto it = subscriptions_.find(subscription->channel());
  if (it != subscriptions_.end() && it.value() == subscription) subscriptions_.erase(it);
  subscription->detach();
}

void CentrifugoClient::startConnecting() {
  closeSocket();
  const quint64 attempt = ++connectionSeq_;
  if (token_.isEmpty() && config_.getToken) {
    spawn(fetchTokenAndOpen(this, lifetime_.token(), attempt), kArea);
  } else {
    openSocket(attempt);
  }
}

QCoro::Task<> CentrifugoClient::fetchTokenAndOpen(CentrifugoClient* self, LifetimeToken alive,
                                                  quint64 attempt) {
  const std::function<QCoro::Task<QString>()> getter = [self] { return self->config_.getToken(); };
  const TokenFetch fetched = co_await fetchCentrifugoToken(getter);
  const QString& token = fetched.token;
  const bool unauthorized = fetched.unauthorized;
  const std::exception_ptr failure = fetched.failure;
  if (!alive || self->connectionSeq_ != attempt || self->state_ != CentrifugoClientState::connecting)
    co_return;
  if (unauthorized) {
    self->stop(centrifugo_codes::unauthorized, QStringLiteral("unauthorized"));
    co_return;
  }
  if (failure) {
    debugPrint(kArea + QStringLiteral(" connection token: ") + describeException(failure));
    self->reconnectLater(centrifugo_codes::transportClosed, QStringLiteral("token error"));
    co_return;
  }
  self->token_ = token;
  self->openSocket(attempt);
}

void CentrifugoClient::openSocket(quint64 attempt) {
  closeSocket();
  socketContext_ = std::make_unique<QObject>();
  socket_ = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, socketContext_.get());
  QObject* context = socketContext_.get();

  QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
  if (!config_.extraCaCertificates.isEmpty()) {
    auto cas = ssl.caCertificates();
    cas += config_.extraCaCertificates;
    ssl.setCaCertificates(cas);
  }
  socket_->setSslConfiguration(ssl);
  // The socket refuses (closes with "message too big") before it buffers more than this.
  socket_->setMaxAllowedIncomingFrameSize(kMaxCentrifugoMessageBytes);
  socket_->setMaxAllowedIncomingMessageSize(kMaxCentrifugoMessageBytes);

  QObject::connect(socket_, &QWebSocket::connected, context, [this, attempt] {
    if (attempt == connectionSeq_) onSocketOpen();
  });
  QObject::connect(socket_, &QWebSocket::disconnected, context, [this, attempt] {
    if (attempt == connectionSeq_) onSocketClosed();
  });
  QObject::connect(socket_, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), context,
                   [this, attempt](QAbstractSocket::SocketError) {
                     if (attempt == connectionSeq_) onSocketClosed();
                   });
  QObject::connect(socket_, &QWebSocket::textMessageReceived, context, [this, attempt](const QString& text) {
    if (attempt == connectionSeq_) onText(text);
  });

  QNetworkRequest request{QUrl(url_)};
  for (auto it = config_.headers.cbegin(); it != config_.headers.cend(); ++it) {
    request.setRawHeader(it.key().toUtf8(), it.value().toUtf8());
  }
  socket_->open(request);
}

void CentrifugoClient::onSocketOpen() {
  socketOpen_ = true;
  Json params = Json::object();
  if (!token_.isEmpty()) params["token"] = toJson(token_);
  if (!config_.name.isEmpty()) params["name"] = toJson(config_.name);
  if (!config_.version.isEmpty()) params["version"] = toJson(config_.version);
  send(
      "connect", std::move(params),
      [this](const Json& result, const std::optional<CentrifugoReplyError>& error) {
        onConnectReply(result, error);
      },
      centrifugo_codes::connectTimeout);
}

void CentrifugoClient::onSocketClosed() {
  if (state_ == CentrifugoClientState::disconnected || !socket_) return;
  const int code = static_cast<int>(socket_->closeCode());
  const QString reason = socket_->closeReason();
  if (isServerDisconnectCode(code)) {
    if (isTerminalDisconnect(code)) {
      stop(code, reason);
    } else {
      reconnectLater(code, reason);
    }
    return;
  }
  reconnectLater(centrifugo_codes::transportClosed, QStringLiteral("transport closed"));
}

void CentrifugoClient::onText(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  const quint64 connection = connectionSeq_;
  for (const QByteArray& line : bytes.split('\n')) {
    if (line.trimmed().isEmpty()) continue;
    Json message;
    try {
      message = parseJson(line);
    } catch (const std::exception&) {
      reconnectLater(centrifugo_codes::badProtocol, QStringLiteral("bad protocol"));
      return;
    }
    if (!message.is_object()) {
      reconnectLater(centrifugo_codes::badProtocol, QStringLiteral("bad protocol"));
      return;
    }
    handleMessage(message);
    // A message may have ended this connection (disconnect push, failed reply); the rest is stale.
    if (connection != connectionSeq_ || !socketContext_) return;
  }
}

void CentrifugoClient::handleMessage(Json& message) {
  if (message.empty()) {  // a server ping
    if (state_ != CentrifugoClientState::connected) return;
    armPingWatchdog();
    if (sendPong_) sendRaw(QByteArrayLiteral("{}"));
    return;
  }
  const qint64 id = centrifugoInteger(message, "id");
  if (id > 0) {
    // Command ids are 32-bit: a larger one answers nothing this client sent (and must not wrap onto one).
    if (id > qint64(std::numeric_limits<quint32>::max())) return;
    auto it = pending_.find(static_cast<quint32>(id));
    if (it == pending_.end()) return;  // a late reply of a command that timed out
    auto pending = it->second;
    pending_.erase(it);
    pending->timer.cancel();
    auto errorIt = message.find("error");
    if (errorIt != message.end() && errorIt->is_object()) {
      CentrifugoReplyError error{centrifugoCode(*errorIt, "code"), centrifugoText(*errorIt, "message"),
                                 centrifugoFlag(*errorIt, "temporary")};
      pending->handler(Json::object(), error);
      return;
    }
    auto resultIt = message.find(pending->method);
    pending->handler(resultIt != message.end() && resultIt->is_object() ? *resultIt : Json::object(),
                     std::nullopt);
    return;
  }
  auto pushIt = message.find("push");
  if (pushIt != message.end() && pushIt->is_object()) handlePush(*pushIt);
}

void CentrifugoClient::handlePush(Json& push) {
  const QString channel = centrifugoText(push, "channel");
  if (auto it = push.find("disconnect"); it != push.end() && it->is_object()) {
    const int code = centrifugoCode(*it, "code");
    const QString reason = centrifugoText(*it, "reason");
    if (isTerminalDisconnect(code)) {
      stop(code, reason);
    } else {
      reconnectLater(code, reason);
    }
    return;
  }
  auto sub = subscriptions_.value(channel);
  if (!sub) return;
  if (auto it = push.find("pub"); it != push.end() && it->is_object()) {
    sub->onPublication(*it);
  } else if (auto un = push.find("unsubscribe"); un != push.end() && un->is_object()) {
    sub->onServerUnsubscribe(centrifugoCode(*un, "code"), centrifugoText(*un, "reason"));
  }
}

void CentrifugoClient::onConnectReply(const Json& result, const std::optional<CentrifugoReplyError>& error) {
  if (state_ != CentrifugoClientState::connecting) return;
  if (error) {
    if (error->code == kTokenExpiredError) {
      token_.clear();
      reconnectLater(centrifugo_codes::tokenExpired, QStringLiteral("token expired"));
    } else if (error->temporary || error->code == kInternalError) {
      reconnectLater(error->code, error->message);
    } else {
      stop(error->code, error->message);
    }
    return;
  }
  state_ = CentrifugoClientState::connected;
  backoff_.reset();
  pingInterval_ = std::chrono::seconds(centrifugoSeconds(result, "ping"));
  sendPong_ = centrifugoFlag(result, "pong");
  armPingWatchdog();
  if (centrifugoFlag(result, "expires")) scheduleRefresh(centrifugoSeconds(result, "ttl"));
  connected_.add({centrifugoText(result, "client")});
  const auto subs = subscriptions_.values();  // a subscription may be removed by a listener meanwhile
  for (const auto& sub : subs) sub->onClientConnected();
}

void CentrifugoClient::armPingWatchdog() {
  if (pingInterval_.count() <= 0) {
    pingWatchdog_.cancel();
    return;
  }
  pingWatchdog_ = clock_.singleShot(pingInterval_ + config_.maxServerPingDelay, [this] {
    reconnectLater(centrifugo_codes::noPing, QStringLiteral("no ping"));
  });
}

void CentrifugoClient::scheduleRefresh(qint64 ttlSeconds) {
  const quint64 connection = connectionSeq_;
  refreshTimer_ = clock_.singleShot(
      std::chrono::seconds(std::max<qint64>(ttlSeconds, 0)),
      [this, connection] { spawn(refreshToken(this, lifetime_.token(), connection), kArea); });
}

QCoro::Task<> CentrifugoClient::refreshToken(CentrifugoClient* self, LifetimeToken alive,
                                             quint64 connection) {
  if (!self->config_.getToken) {
    self->reconnectLater(centrifugo_codes::tokenExpired, QStringLiteral("token expired"));
    co_return;
  }
  const std::function<QCoro::Task<QString>()> getter = [self] { return self->config_.getToken(); };
  const TokenFetch fetched = co_await fetchCentrifugoToken(getter);
  const QString& token = fetched.token;
  const bool unauthorized = fetched.unauthorized;
  const std::exception_ptr failure = fetched.failure;
  if (!alive || self->connectionSeq_ != connection || self->state_ != CentrifugoClientState::connected)
    co_return;
  if (unauthorized) {
    self->stop(centrifugo_codes::unauthorized, QStringLiteral("unauthorized"));
    co_return;
  }
  if (failure) {
    debugPrint(kArea + QStringLiteral(" connection token refresh: ") + describeException(failure));
    const auto wait = std::chrono::duration_cast<std::chrono::seconds>(self->backoff_.next());
    self->scheduleRefresh(std::max<qint64>(1, wait.count()));
    co_return;
  }
  self->token_ = token;
  Json params = Json::object();
  params["token"] = toJson(token);
  self->send(
      "refresh", std::move(params),
      [self](const Json& result, const std::optional<CentrifugoReplyError>& error) {
        if (error) {
          if (error->temporary || error->code == kInternalError) {
            const auto wait = std::chrono::duration_cast<std::chrono::seconds>(self->backoff_.next());
            self->scheduleRefresh(std::max<qint64>(1, wait.count()));
          } else {
            self->stop(error->code, error->message);
          }
          return;
        }
        self->backoff_.reset();
        if (centrifugoFlag(result, "expires")) self->scheduleRefresh(centrifugoSeconds(result, "ttl"));
      },
      centrifugo_codes::connectTimeout);
}

void CentrifugoClient::reconnectLater(int code, const QString& reason) {
  if (state_ == CentrifugoClientState::disconnected) return;
  const bool wasConnected = state_ == CentrifugoClientState::connected;
  closeSocket();
  state_ = CentrifugoClientState::connecting;
  if (wasConnected) {
    connecting_.add({code, reason});
    moveSubscriptionsToSubscribing(code, reason);
  }
  reconnectTimer_ = clock_.singleShot(backoff_.next(), [this] {
    if (state_ == CentrifugoClientState::connecting) startConnecting();
  });
}

void CentrifugoClient::stop(int code, const QString& reason) {
  reconnectTimer_.cancel();
  if (state_ == CentrifugoClientState::disconnected) return;
  const bool wasConnected = state_ == CentrifugoClientState::connected;
  closeSocket();
  ++connectionSeq_;  // drops a token fetch in flight
  state_ = CentrifugoClientState::disconnected;
  if (wasConnected) moveSubscriptionsToSubscribing(code, reason);
  disconnected_.add({code, reason});
}

void CentrifugoClient::closeSocket() {
  pingWatchdog_.cancel();
  refreshTimer_.cancel();
  pending_.clear();
  socketOpen_ = false;
  if (!socketContext_) return;
  QObject::disconnect(socket_, nullptr, socketContext_.get(), nullptr);
  socket_->close();
  // The socket may be the sender of the signal being handled right now.
  socketContext_.release()->deleteLater();
  socket_ = nullptr;
}

void CentrifugoClient::moveSubscriptionsToSubscribing(int code, const QString& reason) {
  const auto subs = subscriptions_.values();
  for (const auto& sub : subs) sub->onClientConnectionLost(code, reason);
}

bool CentrifugoClient::send(const char* method, Json params, ReplyHandler handler, int timeoutCode) {
  if (!socketOpen_ || !socket_) return false;
  const quint32 id = nextCommandId_++;
  Json command = Json::object();
  command["id"] = id;
  command[method] = std::move(params);
  auto pending = std::make_shared<Pending>();
  pending->method = method;
  pending->handler = std::move(handler);
  pending->timer = clock_.singleShot(config_.timeout, [this, id, timeoutCode] {
    pending_.erase(id);
    if (timeoutCode >= 0) reconnectLater(timeoutCode, QStringLiteral("command timeout"));
  });
  pending_.emplace(id, std::move(pending));
  sendRaw(dumpJson(command));
  return true;
}

void CentrifugoClient::sendRaw(const QByteArray& frame) {
  if (socket_ && socketOpen_) socket_->sendTextMessage(QString::fromUtf8(frame));
}

}  // namespace halvoren::foundation
