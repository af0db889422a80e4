#include "foundation/ports/local_socket_link_intake.h"

#include "foundation/async/clock.h"
#include "foundation/async/debug_print.h"

#include <QtNetwork/QLocalServer>
#include <QtNetwork/QLocalSocket>

#include <utility>

namespace halvoren::foundation {
namespace {

using namespace Qt::StringLiterals;

constexpr int kConnectTimeoutMs = 500;
constexpr Duration kRetryPause{50};
constexpr qint64 kMaxPayloadBytes = 16 * 1024;

std::optional<QUrl> acceptedLink(const QString& text) {
  const QUrl url(text.trimmed(), QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty()) return std::nullopt;
  const QString scheme = url.scheme().toLower();
  if (scheme != u"https"_s && scheme != u"http"_s) return std::nullopt;
  return url;
}

}  // namespace

LocalSocketLinkIntake::LocalSocketLinkIntake(QString channelName, QStringList arguments,
                                             LinkChannelOptions options)
    : arguments_(linksFromArguments(arguments)),
      forwardWait_(options.forwardWait),
      ownClock_(options.clock ? nullptr : std::make_unique<SystemClock>()),
      clock_(options.clock ? options.clock : ownClock_.get()),
      channel_(options.directory.isEmpty() ? UserChannel::defaultDirectory() : options.directory,
               std::move(channelName), options.trustedUser) {
  if (options.heldClaim && !channel_.adoptClaim(*options.heldClaim)) {
    debugPrint(u"[links] the claim handed over is not held: this start claims on its own"_s);
  }
  links_.setOnListen([this] {
    for (QUrl& link : std::exchange(waiting_, {})) links_.add(std::move(link));
  });
}

LocalSocketLinkIntake::~LocalSocketLinkIntake() {
  // The stream may outlive the intake (a listener holds it): a later listener finds nothing waiting.
  links_.setOnListen(nullptr);
}

QString LocalSocketLinkIntake::defaultChannelName() { return UserChannel::linkChannelName(); }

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
  if (channel_.claim()) return Role::primary;
  if (!channel_.usable()) {
    debugPrint(u"[links] no private place for the single-instance channel ("_s + channel_.problem() +
               u"): this start runs on its own"_s);
    return Role::primary;
  }
  // Another start holds the claim: it is the running client, or about to be (it listens a moment later).
  const Duration deadline = clock_->elapsed() + forwardWait_;
  for (;;) {
    switch (handOver()) {
      case Handover::sent:
        return Role::forwarded;
      case Handover::untrusted:
        debugPrint(
            u"[links] the single-instance channel is not this user's own: ignored, this start runs on "
            u"its own"_s);
        return Role::primary;
      case Handover::noAnswer:
        break;
    }
    if (channel_.claim()) return Role::primary;  // the running client has ended meanwhile
    if (clock_->elapsed() >= deadline) {
      debugPrint(u"[links] the running client did not answer: this start runs on its own"_s);
      return Role::primary;
    }
    clock_->sleep(kRetryPause);
  }
}

LocalSocketLinkIntake::Handover LocalSocketLinkIntake::handOver() {
  switch (channel_.endpoint()) {
    case UserChannel::Endpoint::absent:
      return Handover::noAnswer;
    case UserChannel::Endpoint::untrusted:
      return Handover::untrusted;
    case UserChannel::Endpoint::trusted:
      break;
  }
  QLocalSocket socket;
  socket.connectToServer(channel_.serverName());
  if (!socket.waitForConnected(kConnectTimeoutMs)) return Handover::noAnswer;
  // The links go only to a process of this user, whoever managed to be at the other end.
  if (!channel_.peerIsTrusted(socket.socketDescriptor())) {
    socket.abort();
    return Handover::untrusted;
  }
  QByteArray payload;
  for (const QUrl& link : std::as_const(arguments_)) payload += link.toEncoded() + '\n';
  socket.write(payload);
  socket.waitForBytesWritten(kConnectTimeoutMs);
  socket.disconnectFromServer();
  return Handover::sent;
}

void LocalSocketLinkIntake::listen() {
  if (server_) return;
  if (!channel_.claimed()) return;  // another client runs, or the channel has no private place
  if (!channel_.prepareListen()) {
    debugPrint(u"[links] the single-instance channel cannot be opened: later starts run on their own"_s);
    return;
  }
  server_ = std::make_unique<QLocalServer>();
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  QLocalServer* server = server_.get();
  QObject::connect(server, &QLocalServer::newConnection, server, [this, server] {
    while (QLocalSocket* socket = server->nextPendingConnection()) accept(socket);
  });
  // When it fails, this start still has its own launch link.
  if (!server_->listen(channel_.serverName())) {
    debugPrint(u"[links] listening on the single-instance channel failed: "_s + server_->errorString());
  }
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
    auto link = acceptedLink(QString::fromUtf8(line));
    if (!link) continue;
    if (links_.hasListener()) {
      links_.add(*link);
    } else {
      waiting_.append(*link);
    }
  }
}

QCoro::Task<std::optional<QUrl>> LocalSocketLinkIntake::launchLink() {
  if (arguments_.isEmpty()) co_return std::nullopt;
  co_return std::optional<QUrl>(arguments_.first());
}

}  // namespace halvoren::foundation
