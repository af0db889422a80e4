#include "foundation/ports/local_socket_link_intake.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtNetwork/QLocalServer>
#include <QtNetwork/QLocalSocket>

namespace halvoren::foundation {
namespace {

using namespace Qt::StringLiterals;

constexpr int kConnectTimeoutMs = 500;
constexpr qint64 kMaxPayloadBytes = 16 * 1024;

std::optional<QUrl> acceptedLink(const QString& text) {
  const QUrl url(text.trimmed(), QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty()) return std::nullopt;
  const QString scheme = url.scheme().toLower();
  if (scheme != u"https"_s && scheme != u"http"_s) return std::nullopt;
  return url;
}

}  // namespace

LocalSocketLinkIntake::LocalSocketLinkIntake(QString channelName, QStringList arguments)
    : channelName_(std::move(channelName)), arguments_(linksFromArguments(arguments)) {}

LocalSocketLinkIntake::~LocalSocketLinkIntake() = default;

QString LocalSocketLinkIntake::defaultChannelName() {
  const QByteArray user = QDir::homePath().toUtf8();
  return u"halvoren-links-"_s +
         QString::fromLatin1(QCryptographicHash::hash(user, QCryptographicHash::Sha256).toHex().left(16));
}

QList<QUrl> LocalSocketLinkIntake::linksFromArguments(const QStringList& arguments) {
  QList<QUrl> links;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    if (auto link = acceptedLink(arguments[i])) links.append(*link);
  }
  return links;
}

LocalSocketLinkIntake::Role LocalSocketLinkIntake::start() {
  if (probe() == Role::forwarded) return Role::forwarded;
  listen();
  return Role::primary;
}

LocalSocketLinkIntake::Role LocalSocketLinkIntake::probe() {
  QLocalSocket probe;
  probe.connectToServer(channelName_);
  if (!probe.waitForConnected(kConnectTimeoutMs)) return Role::primary;
  QByteArray payload;
  for (const QUrl& link : std::as_const(arguments_)) payload += link.toEncoded() + '\n';
  probe.write(payload);
  probe.waitForBytesWritten(kConnectTimeoutMs);
  probe.disconnectFromServer();
  return Role::forwarded;
}

void LocalSocketLinkIntake::listen() {
  if (server_) return;
  // Nobody answered: a socket file left by a crashed client would make listen() fail.
  QLocalServer::removeServer(channelName_);
  server_ = std::make_unique<QLocalServer>();
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  QLocalServer* server = server_.get();
  QObject::connect(server, &QLocalServer::newConnection, server, [this, server] {
    while (QLocalSocket* socket = server->nextPendingConnection()) accept(socket);
  });
  server_->listen(channelName_);  // when it fails, this start still has its own launch link
}

void LocalSocketLinkIntake::accept(QLocalSocket* socket) {
  struct Pending {
    QByteArray bytes;
    bool finished = false;
  };
  auto pending = std::make_shared<Pending>();
  auto take = [socket, pending] {
    if (pending->finished) return;
    pending->bytes += socket->readAll();
    if (pending->bytes.size() > kMaxPayloadBytes) {
      pending->finished = true;  // too much to be a few links: drop all of it
      socket->abort();
      socket->deleteLater();
    }
  };
  auto finish = [this, socket, pending, take] {
    take();
    if (pending->finished) return;
    pending->finished = true;
    deliverLines(pending->bytes);
    socket->deleteLater();
  };
  QObject::connect(socket, &QLocalSocket::readyRead, socket, take);
  QObject::connect(socket, &QLocalSocket::disconnected, socket, finish);
  // The sender may have written and gone before this connection was taken.
  if (socket->state() != QLocalSocket::ConnectedState) {
    finish();
  } else {
    take();
  }
}

void LocalSocketLinkIntake::deliverLines(const QByteArray& payload) {
  for (const QByteArray& line : payload.split('\n')) {
    if (auto link = acceptedLink(QString::fromUtf8(line))) links_.add(*link);
  }
}

QCoro::Task<std::optional<QUrl>> LocalSocketLinkIntake::launchLink() {
  if (arguments_.isEmpty()) co_return std::nullopt;
  co_return std::optional<QUrl>(arguments_.first());
}

}  // namespace halvoren::foundation
