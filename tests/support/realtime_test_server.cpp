#include "tests/support/realtime_test_server.h"

#include <QtCore/QFile>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QSslKey>
#include <QtWebSockets/QWebSocket>
#include <QtWebSockets/QWebSocketServer>

#include <algorithm>
#include <utility>
#include <vector>

namespace halvoren::testing {

using foundation::Json;

namespace {

QByteArray readFile(const QString& name) {
  QFile file(QStringLiteral(HALVOREN_TEST_TLS_DIR "/") + name);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

QString textOf(const Json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_string()) return {};
  return QString::fromStdString(it->get<std::string>());
}

Json errorJson(const RealtimeRefusal& refusal) {
  Json error = Json::object();
  error["code"] = refusal.code;
  error["message"] = refusal.message.toStdString();
  if (refusal.temporary) error["temporary"] = true;
  return error;
}

}  // namespace

struct RealtimeTestServer::State {
  struct Connection {
    QWebSocket* socket = nullptr;
    bool connected = false;
    QStringList channels;
    // The token of a completed connect, until the watch has been told that the connection ended.
    std::optional<QString> watchedToken;
  };

  std::unique_ptr<QWebSocketServer> server;
  std::vector<std::shared_ptr<Connection>> connections;
  ConnectCheck connectCheck;
  SubscribeCheck subscribeCheck;
  ConnectionWatch connectionWatch;
  Json pingInterval = 25;
  std::optional<Json> connectionTtl;
  std::optional<Json> subscriptionTtl;
  bool answer = true;
  int connectCommands = 0;
  QStringList connectTokens;
  QHash<QString, int> subscribeCommands;
  QHash<QString, QStringList> subscribeTokens;
  int pongs = 0;
  QList<Json> commands;
  int clientSeq = 0;

  void accept() {
    while (server->hasPendingConnections()) {
      QWebSocket* socket = server->nextPendingConnection();
      auto connection = std::make_shared<Connection>();
      connection->socket = socket;
      connections.push_back(connection);
      std::weak_ptr<Connection> weak = connection;
      QObject::connect(socket, &QWebSocket::textMessageReceived, socket, [this, weak](const QString& text) {
        if (auto c = weak.lock()) onText(*c, text);
      });
      QObject::connect(socket, &QWebSocket::disconnected, socket, [this, socket] { forget(socket); });
    }
  }

  void forget(QWebSocket* socket) {
    for (const auto& c : connections) {
      if (c->socket == socket) ended(*c);
    }
    std::erase_if(connections, [socket](const auto& c) { return c->socket == socket; });
    socket->deleteLater();
  }

  void ended(Connection& c) {
    const std::optional<QString> token = std::exchange(c.watchedToken, std::nullopt);
    if (token && connectionWatch) connectionWatch(*token, false);
  }

  static void send(Connection& c, const Json& message) {
    c.socket->sendTextMessage(QString::fromStdString(message.dump()));
  }

  void onText(Connection& c, const QString& text) {
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
      Json message;
      try {
        message = Json::parse(line.toStdString());
      } catch (const std::exception&) {
        c.socket->close(QWebSocketProtocol::CloseCode(3501), QStringLiteral("bad request"));
        return;
      }
      if (!message.is_object()) continue;
      if (message.empty()) {
        ++pongs;
        continue;
      }
      commands.append(message);
      handleCommand(c, message);
    }
  }

  void handleCommand(Connection& c, const Json& command) {
    const auto id = command.value("id", 0);
    Json reply = Json::object();
    reply["id"] = id;
    if (auto it = command.find("connect"); it != command.end()) {
      ++connectCommands;
      const QString token = textOf(*it, "token");
      connectTokens.append(token);
      if (!answer) return;
      if (auto refusal = connectCheck ? connectCheck(token) : std::nullopt) {
        reply["error"] = errorJson(*refusal);
      } else {
        c.connected = true;
        Json result = Json::object();
        result["client"] = "client-" + std::to_string(++clientSeq);
        result["version"] = "test";
        if (pingInterval != Json(0)) {
          result["ping"] = pingInterval;
          result["pong"] = true;
        }
        if (connectionTtl) {
          result["expires"] = true;
          result["ttl"] = *connectionTtl;
        }
        reply["connect"] = result;
        if (!c.watchedToken) {
          c.watchedToken = token;
          if (connectionWatch) connectionWatch(token, true);
        }
      }
      send(c, reply);
      return;
    }
    if (!c.connected) {
      c.socket->close(QWebSocketProtocol::CloseCode(3501), QStringLiteral("bad request"));
      return;
    }
    if (auto it = command.find("subscribe"); it != command.end()) {
      const QString channel = textOf(*it, "channel");
      const QString token = textOf(*it, "token");
      subscribeCommands[channel] += 1;
      subscribeTokens[channel].append(token);
      if (!answer) return;
      if (auto refusal = subscribeCheck ? subscribeCheck(channel, token) : std::nullopt) {
        reply["error"] = errorJson(*refusal);
      } else if (c.channels.contains(channel)) {
        reply["error"] = errorJson({105, QStringLiteral("already subscribed")});
      } else {
        c.channels.append(channel);
        Json result = Json::object();
        if (subscriptionTtl) {
          result["expires"] = true;
          result["ttl"] = *subscriptionTtl;
        }
        reply["subscribe"] = result;
      }
      send(c, reply);
      return;
    }
    if (auto it = command.find("unsubscribe"); it != command.end()) {
      c.channels.removeAll(textOf(*it, "channel"));
      if (!answer) return;
      reply["unsubscribe"] = Json::object();
      send(c, reply);
      return;
    }
    if (auto it = command.find("refresh"); it != command.end()) {
      if (!answer) return;
      if (auto refusal = connectCheck ? connectCheck(textOf(*it, "token")) : std::nullopt) {
        reply["error"] = errorJson(*refusal);
      } else {
        Json result = Json::object();
        result["client"] = "client-" + std::to_string(clientSeq);
        if (connectionTtl) {
          result["expires"] = true;
          result["ttl"] = *connectionTtl;
        }
        reply["refresh"] = result;
      }
      send(c, reply);
      return;
    }
    if (auto it = command.find("sub_refresh"); it != command.end()) {
      if (!answer) return;
      Json result = Json::object();
      if (subscriptionTtl) {
        result["expires"] = true;
        result["ttl"] = *subscriptionTtl;
      }
      reply["sub_refresh"] = result;
      send(c, reply);
      return;
    }
    if (!answer) return;
    reply["error"] = errorJson({104, QStringLiteral("method not found")});
    send(c, reply);
  }
};

RealtimeTestServer::RealtimeTestServer() : state_(std::make_unique<State>()) {}

RealtimeTestServer::~RealtimeTestServer() {
  // What the watch tells about is going away with this server: it hears nothing of the teardown.
  state_->connectionWatch = nullptr;
  // Sockets may be children of the server; silence every one before anything is destroyed, so no signal
  // reaches the state while it is being torn down.
  QList<QWebSocket*> sockets;
  for (const auto& c : state_->connections) sockets.append(c->socket);
  if (state_->server) {
    QObject::disconnect(state_->server.get(), nullptr, nullptr, nullptr);
    for (QWebSocket* socket : state_->server->findChildren<QWebSocket*>()) {
      if (!sockets.contains(socket)) sockets.append(socket);
    }
  }
  QList<QPointer<QWebSocket>> orphans;
  for (QWebSocket* socket : sockets) {
    QObject::disconnect(socket, nullptr, nullptr, nullptr);
    socket->abort();
    if (!socket->parent()) orphans.append(socket);
  }
  state_->connections.clear();
  if (state_->server) {
    state_->server->close();
    state_->server.reset();
  }
  for (const auto& socket : orphans) {
    if (socket) socket->deleteLater();
  }
}

bool RealtimeTestServer::start(quint16 port) {
  state_->server = std::make_unique<QWebSocketServer>(QStringLiteral("halvoren-test-realtime"),
                                                      QWebSocketServer::SecureMode);
  state_->server->setSslConfiguration(serverSslConfiguration());
  State* state = state_.get();
  QObject::connect(state_->server.get(), &QWebSocketServer::newConnection, state_->server.get(),
                   [state] { state->accept(); });
  return state_->server->listen(QHostAddress::LocalHost, port);
}

quint16 RealtimeTestServer::port() const { return state_->server ? state_->server->serverPort() : 0; }

QString RealtimeTestServer::url() const {
  return QStringLiteral("wss://127.0.0.1:%1/connection/websocket").arg(port());
}

QList<QSslCertificate> RealtimeTestServer::caCertificates() {
  return QSslCertificate::fromData(readFile(QStringLiteral("test_tls_cert.pem")), QSsl::Pem);
}

QSslConfiguration RealtimeTestServer::serverSslConfiguration() {
  QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
  const auto certificates = caCertificates();
  if (!certificates.isEmpty()) ssl.setLocalCertificate(certificates.first());
  ssl.setPrivateKey(QSslKey(readFile(QStringLiteral("test_tls_key.pem")), QSsl::Rsa, QSsl::Pem));
  ssl.setPeerVerifyMode(QSslSocket::VerifyNone);
  return ssl;
}

void RealtimeTestServer::setConnectCheck(ConnectCheck check) { state_->connectCheck = std::move(check); }
void RealtimeTestServer::setSubscribeCheck(SubscribeCheck check) {
  state_->subscribeCheck = std::move(check);
}
void RealtimeTestServer::setPingInterval(foundation::Json seconds) {
  state_->pingInterval = std::move(seconds);
}
void RealtimeTestServer::setConnectionTtl(std::optional<foundation::Json> seconds) {
  state_->connectionTtl = std::move(seconds);
}
void RealtimeTestServer::setSubscriptionTtl(std::optional<foundation::Json> seconds) {
  state_->subscriptionTtl = std::move(seconds);
}
void RealtimeTestServer::setConnectionWatch(ConnectionWatch watch) {
  state_->connectionWatch = std::move(watch);
}
void RealtimeTestServer::setAnswerCommands(bool answer) { state_->answer = answer; }

int RealtimeTestServer::publish(const QString& channel, const Json& data) {
  Json push = Json::object();
  push["push"] = Json::object();
  push["push"]["channel"] = channel.toStdString();
  push["push"]["pub"] = Json::object();
  push["push"]["pub"]["data"] = data;
  int reached = 0;
  for (const auto& c : state_->connections) {
    if (!c->connected || !c->channels.contains(channel)) continue;
    State::send(*c, push);
    ++reached;
  }
  return reached;
}

void RealtimeTestServer::sendPing() {
  for (const auto& c : state_->connections) {
    if (c->connected) c->socket->sendTextMessage(QStringLiteral("{}"));
  }
}

void RealtimeTestServer::disconnectAll(int code, const QString& reason) {
  Json push = Json::object();
  push["push"] = Json::object();
  push["push"]["disconnect"] = Json::object();
  push["push"]["disconnect"]["code"] = code;
  push["push"]["disconnect"]["reason"] = reason.toStdString();
  const auto connections = state_->connections;
  for (const auto& c : connections) {
    State::send(*c, push);
    c->socket->close(QWebSocketProtocol::CloseCode(code), reason);
  }
}

void RealtimeTestServer::stop() {
  dropAll();
  if (state_->server) state_->server->close();
}

void RealtimeTestServer::dropAll() {
  const auto connections = state_->connections;
  for (const auto& c : connections) {
    c->connected = false;
    c->channels.clear();
    state_->ended(*c);
    c->socket->abort();
  }
}

void RealtimeTestServer::unsubscribeAll(const QString& channel, int code, const QString& reason) {
  Json push = Json::object();
  push["push"] = Json::object();
  push["push"]["channel"] = channel.toStdString();
  push["push"]["unsubscribe"] = Json::object();
  push["push"]["unsubscribe"]["code"] = code;
  push["push"]["unsubscribe"]["reason"] = reason.toStdString();
  for (const auto& c : state_->connections) {
    if (!c->channels.removeAll(channel)) continue;
    State::send(*c, push);
  }
}

int RealtimeTestServer::connectedClients() const {
  return static_cast<int>(std::count_if(state_->connections.begin(), state_->connections.end(),
                                        [](const auto& c) { return c->connected; }));
}

int RealtimeTestServer::connectCommands() const { return state_->connectCommands; }
QStringList RealtimeTestServer::connectTokens() const { return state_->connectTokens; }

QStringList RealtimeTestServer::subscribedChannels() const {
  QStringList all;
  for (const auto& c : state_->connections) {
    if (c->connected) all += c->channels;
  }
  all.sort();
  return all;
}

int RealtimeTestServer::subscribeCommands(const QString& channel) const {
  return state_->subscribeCommands.value(channel);
}
QStringList RealtimeTestServer::subscribeTokens(const QString& channel) const {
  return state_->subscribeTokens.value(channel);
}
int RealtimeTestServer::pongs() const { return state_->pongs; }
QList<Json> RealtimeTestServer::commands() const { return state_->commands; }

}  // namespace halvoren::testing
