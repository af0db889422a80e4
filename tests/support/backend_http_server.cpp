#include "tests/support/backend_http_server.h"

#include "foundation/async/clock.h"

#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

#include <vector>

namespace halvoren::testing {

std::optional<QByteArray> BackendRequest::header(const QByteArray& name) const {
  for (const auto& [key, value] : headers) {
    if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
  }
  return std::nullopt;
}

namespace {

QByteArray reasonPhrase(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 201:
      return "Created";
    case 204:
      return "No Content";
    case 400:
      return "Bad Request";
    case 401:
      return "Unauthorized";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 409:
      return "Conflict";
    case 429:
      return "Too Many Requests";
    case 500:
      return "Internal Server Error";
    case 502:
      return "Bad Gateway";
    case 503:
      return "Service Unavailable";
    case 504:
      return "Gateway Timeout";
    default:
      return "Status";
  }
}

QByteArray serialize(const BackendReply& reply) {
  QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
  for (const auto& [name, value] : reply.headers) out += name + ": " + value + "\r\n";
  out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n\r\n";
  return out + reply.body;
}

}  // namespace

struct BackendHttpServer::State {
  foundation::Clock& clock;
  Handler handler;
  QTcpServer server;
  // Declared after the server so that pending replies are dropped before the sockets go.
  std::vector<foundation::Timer> pending;

  State(foundation::Clock& c, Handler h) : clock(c), handler(std::move(h)) {}

  void accept() {
    while (QTcpSocket* socket = server.nextPendingConnection()) {
      auto buffer = std::make_shared<QByteArray>();
      QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
        buffer->append(socket->readAll());
        parse(socket, *buffer);
      });
      QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
  }

  void parse(QTcpSocket* socket, QByteArray& buffer) {
    for (;;) {
      const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
      if (headEnd < 0) return;
      const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
      const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
      if (requestLine.size() != 3) {
        socket->write(serialize(BackendReply{.status = 400}));
        socket->disconnectFromHost();
        buffer.clear();
        return;
      }
      BackendRequest request;
      request.method = QString::fromLatin1(requestLine[0]);
      const QByteArray target = requestLine[1];
      const qsizetype queryAt = target.indexOf('?');
      request.path = QUrl::fromPercentEncoding(queryAt < 0 ? target : target.left(queryAt));
      // A "+" of a query stands for a blank (a plus sign itself comes as "%2B"), as web servers read it.
      if (queryAt >= 0) request.query = QString::fromLatin1(target.mid(queryAt + 1).replace('+', "%20"));
      qsizetype length = 0;
      for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0) continue;
        const QByteArray name = line.left(colon).trimmed();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name.compare("content-length", Qt::CaseInsensitive) == 0) length = value.toLongLong();
        request.headers.append({name, value});
      }
      const qsizetype total = headEnd + 4 + length;
      if (buffer.size() < total) return;
      request.body = buffer.mid(headEnd + 4, length);
      buffer.remove(0, total);
      respond(socket, handler(request));
    }
  }

  void respond(QTcpSocket* socket, BackendReply reply) {
    if (reply.delay <= foundation::Duration::zero()) {
      deliver(socket, reply);
      return;
    }
    std::erase_if(pending, [](const foundation::Timer& timer) { return !timer.isActive(); });
    QPointer<QTcpSocket> target(socket);
    pending.push_back(clock.singleShot(reply.delay, [target, reply = std::move(reply)] {
      if (target) deliver(target.data(), reply);
    }));
  }

  static void deliver(QTcpSocket* socket, const BackendReply& reply) {
    if (reply.dropConnection) {
      socket->abort();
      return;
    }
    socket->write(serialize(reply));
  }
};

BackendHttpServer::BackendHttpServer(foundation::Clock& clock, Handler handler)
    : state_(std::make_unique<State>(clock, std::move(handler))) {
  State* state = state_.get();
  QObject::connect(&state_->server, &QTcpServer::newConnection, &state_->server,
                   [state] { state->accept(); });
}

BackendHttpServer::~BackendHttpServer() { state_->pending.clear(); }

bool BackendHttpServer::listen(quint16 port) { return state_->server.listen(QHostAddress::LocalHost, port); }

quint16 BackendHttpServer::port() const { return state_->server.serverPort(); }

void BackendHttpServer::close() {
  state_->pending.clear();
  state_->server.close();
  // Accepted sockets are the server's children.
  for (QTcpSocket* socket : state_->server.findChildren<QTcpSocket*>()) socket->abort();
}

}  // namespace halvoren::testing
