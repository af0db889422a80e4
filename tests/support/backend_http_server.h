// BackendHttpServer: a small HTTP/1.1 server on 127.0.0.1 for the local test backend.
//
// It reads requests with Content-Length bodies over keep-alive connections, hands each to the handler and
// writes the reply the handler returns: after the reply's delay on the injected clock, or not at all when the
// reply asks for the connection to be dropped (the socket is aborted without a byte of reply).
//
//   BackendHttpServer server(clock, [](const BackendRequest& request) {
//     return BackendReply{.status = 200, .body = "{}"};
//   });
//   server.listen(0);                         // port() is the free port picked
//
// Written on QTcpServer rather than QtHttpServer so that a test can cut a connection or hold a reply on a
// fake clock, which QtHttpServer does not expose. UI thread only; destroying it closes every connection and
// drops replies still waiting for their delay.
#pragma once

#include "foundation/async/duration.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren::testing {

using HeaderList = QList<std::pair<QByteArray, QByteArray>>;

// One request as it arrived: the path without its query, the query text undecoded (but for a "+", which
// arrives as the "%20" of the blank it stands for).
struct BackendRequest {
  QString method;
  QString path;
  QString query;
  HeaderList headers;
  QByteArray body;

  // The first header of that name, compared without case.
  std::optional<QByteArray> header(const QByteArray& name) const;
  bool operator==(const BackendRequest&) const = default;
};

struct BackendReply {
  int status = 200;
  HeaderList headers;
  QByteArray body;
  foundation::Duration delay{0};
  bool dropConnection = false;
};

class BackendHttpServer {
 public:
  using Handler = std::function<BackendReply(const BackendRequest&)>;

  BackendHttpServer(foundation::Clock& clock, Handler handler);
  ~BackendHttpServer();
  BackendHttpServer(const BackendHttpServer&) = delete;
  BackendHttpServer& operator=(const BackendHttpServer&) = delete;

  // Listens on 127.0.0.1; `port` 0 picks a free one.
  bool listen(quint16 port);
  quint16 port() const;
  // Stops listening and cuts every open connection, as a stopped server would; listen(port()) resumes.
  void close();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace halvoren::testing
