// ctest-label: realtime (loopback sockets and servers, on real time)
#include "foundation/http/qt_http_transport.h"

#include "foundation/async/fake_clock.h"
#include "foundation/async/shared_future.h"
#include "foundation/http/http_client.h"
#include "foundation/http/http_testing.h"
#include "foundation/http/url_encoding.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

#include <gtest/gtest.h>

namespace halvoren::foundation {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

struct ReceivedRequest {
  QByteArray method;
  QByteArray target;
  QList<std::pair<QByteArray, QByteArray>> headers;
  QByteArray body;

  std::optional<QByteArray> header(const QByteArray& name) const {
    for (const auto& [key, value] : headers) {
      if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
    }
    return std::nullopt;
  }
};

QByteArray httpReply(int status, const QByteArray& reason,
                     const QList<std::pair<QByteArray, QByteArray>>& headers, const QByteArray& body,
                     std::optional<qint64> contentLength = std::nullopt) {
  QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n";
  for (const auto& [name, value] : headers) out += name + ": " + value + "\r\n";
  out += "Content-Length: " + QByteArray::number(contentLength.value_or(body.size())) + "\r\n\r\n";
  return out + body;
}

// A tiny HTTP/1.1 server on 127.0.0.1: parses requests (Content-Length bodies, keep-alive) and hands each to
// the test's handler, which writes whatever reply it wants, whenever it wants.
class LocalHttpServer {
 public:
  using Handler = std::function<void(const ReceivedRequest&, QTcpSocket&)>;

  LocalHttpServer() {
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] { accept(); });
  }

  QString baseUrl() const { return u"http://127.0.0.1:"_s + QString::number(server_.serverPort()); }

  Handler handler;
  QList<ReceivedRequest> requests;
  int closedConnections = 0;

 private:
  void accept() {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
      auto buffer = std::make_shared<QByteArray>();
      QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
        buffer->append(socket->readAll());
        parse(*socket, *buffer);
      });
      QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
        ++closedConnections;
        socket->deleteLater();
      });
    }
  }

  void parse(QTcpSocket& socket, QByteArray& buffer) {
    for (;;) {
      const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
      if (headEnd < 0) return;
      const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
      ReceivedRequest request;
      const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
      request.method = first.value(0);
      request.target = first.value(1);
      qint64 length = 0;
      for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon < 0) continue;
        const QByteArray name = lines[i].left(colon).trimmed();
        const QByteArray value = lines[i].mid(colon + 1).trimmed();
        request.headers.append({name, value});
        if (name.compare("content-length", Qt::CaseInsensitive) == 0) length = value.toLongLong();
      }
      if (buffer.size() < headEnd + 4 + length) return;
      request.body = buffer.mid(headEnd + 4, length);
      buffer.remove(0, headEnd + 4 + length);
      requests.append(request);
      if (handler) handler(requests.last(), socket);
    }
  }

  QTcpServer server_;
};

// Writes a quarter of `body` now and the next quarter on a later turn of the event loop.
void writeInParts(QTcpSocket* socket, QByteArray body, int part) {
  socket->write(body.mid(part * body.size() / 4, body.size() / 4));
  if (part < 3) QTimer::singleShot(0, socket, [socket, body, part] { writeInParts(socket, body, part + 1); });
}

class QtHttpTransportTest : public ::testing::Test {
 protected:
  BaseOptions base() const {
    BaseOptions options;
    options.baseUrl = server.baseUrl();
    options.headers = {{u"X-App-Platform"_s, u"DESKTOP"_s}};
    return options;
  }

  LocalHttpServer server;
  FakeClock clock;  // no time limits unless a test sets them: nothing here waits on real time
  std::shared_ptr<QtHttpTransport> transport = std::make_shared<QtHttpTransport>(clock);
  HttpClient client{base(), transport};
};

TEST_F(QtHttpTransportTest, GetRoundTripsStatusHeadersAndBody) {
  server.handler = [](const ReceivedRequest&, QTcpSocket& socket) {
    socket.write(httpReply(200, "OK",
                           {{"Content-Type", "application/json; charset=utf-8"},
                            {"X-Request-Id", "r-7"},
                            {"X-Multi", "1"},
                            {"X-Multi", "2"}},
                           "{\"hello\":\"мир\"}"));
  };
  auto options = client.compose(u"GET"_s, u"/api/v1/users/"_s + encodePathSegment(u"a/b?c#d%e fж"_s));
  options->queryParameters.insert(u"userIds"_s, QList<qint64>{5, 9});

  const HttpResponse response = testing::runTask(client.fetch(options));

  EXPECT_EQ(response.statusCode, 200);
  EXPECT_EQ(response.statusMessage, u"OK"_s);
  ASSERT_TRUE(response.data.json());
  EXPECT_EQ(*response.data.json(), (Json{{"hello", "мир"}}));
  EXPECT_EQ(response.headers.value(u"x-request-id"_s), u"r-7"_s);
  EXPECT_EQ(response.headers.value(u"X-MULTI"_s), u"1, 2"_s) << "Qt hands repeated fields over joined";
  EXPECT_FALSE(response.isRedirect);

  ASSERT_EQ(server.requests.size(), 1);
  const ReceivedRequest& seen = server.requests[0];
  EXPECT_EQ(seen.method, "GET");
  EXPECT_EQ(seen.target, "/api/v1/users/a%2Fb%3Fc%23d%25e%20f%D0%B6?userIds=5&userIds=9");
  EXPECT_EQ(seen.header("x-app-platform"), "DESKTOP");
  EXPECT_FALSE(seen.header("cookie"));
}

TEST_F(QtHttpTransportTest, PostSendsTheJsonBodyAndReadsTheReply) {
  server.handler = [](const ReceivedRequest& request, QTcpSocket& socket) {
    socket.write(httpReply(201, "Created", {{"Content-Type", "application/json"}}, request.body));
  };
  auto options = client.compose(u"POST"_s, u"/api/v1/items"_s);
  options->body = RequestBody::fromJson(Json{{"name", "Анна"}, {"n", 1}});

  const HttpResponse response = testing::runTask(client.fetch(options));

  ASSERT_EQ(server.requests.size(), 1);
  EXPECT_EQ(server.requests[0].method, "POST");
  EXPECT_EQ(server.requests[0].header("content-type"), "application/json");
  EXPECT_EQ(server.requests[0].body, QByteArray("{\"name\":\"Анна\",\"n\":1}"));
  EXPECT_EQ(response.statusCode, 201);
  EXPECT_EQ(response.statusMessage, u"Created"_s);
  ASSERT_TRUE(response.data.json());
  EXPECT_EQ(*response.data.json(), (Json{{"name", "Анна"}, {"n", 1}}));
}

TEST_F(QtHttpTransportTest, ErrorStatusesArriveAsResponses) {
  for (int status : {400, 401, 403, 404, 409, 429, 500, 503}) {
    server.handler = [status](const ReceivedRequest&, QTcpSocket& socket) {
      socket.write(httpReply(status, "Nope", {{"Content-Type", "application/json"}, {"Retry-After", "7"}},
                             "{\"error\":{\"code\":\"X.Y\"}}"));
    };
    auto failure = testing::httpFailure(client.fetch(client.compose(u"GET"_s, u"/x"_s)));
    ASSERT_TRUE(failure) << status;
    EXPECT_EQ(failure->kind(), HttpErrorKind::badResponse) << status;
    ASSERT_TRUE(failure->response()) << status;
    EXPECT_EQ(failure->response()->statusCode, status);
    EXPECT_EQ(failure->response()->headers.value(u"retry-after"_s), u"7"_s);
    ASSERT_TRUE(failure->response()->data.json()) << status;
    EXPECT_EQ((*failure->response()->data.json())["error"]["code"], "X.Y");
  }
}

TEST_F(QtHttpTransportTest, RedirectsAreFollowedByTheClientNotByQt) {
  server.handler = [](const ReceivedRequest& request, QTcpSocket& socket) {
    if (request.target == "/old") {
      socket.write(httpReply(302, "Found", {{"Location", "/new"}}, {}));
    } else {
      socket.write(httpReply(200, "OK", {{"Content-Type", "text/plain"}}, "here"));
    }
  };
  const HttpResponse response = testing::runTask(client.fetch(client.compose(u"GET"_s, u"/old"_s)));
  EXPECT_EQ(response.data, ResponseData(u"here"_s));
  ASSERT_EQ(response.redirects.size(), 1);
  EXPECT_EQ(response.redirects[0].location.path(), u"/new"_s);
  EXPECT_EQ(server.requests.size(), 2);
}

TEST_F(QtHttpTransportTest, StreamedDownloadReportsProgressAndWritesTheFile) {
  QByteArray body(256 * 1024, '\0');
  for (qsizetype i = 0; i < body.size(); ++i) body[i] = static_cast<char>(i * 7);
  server.handler = [body](const ReceivedRequest&, QTcpSocket& socket) {
    socket.write(httpReply(200, "OK", {{"Content-Type", "application/octet-stream"}}, {}, body.size()));
    writeInParts(&socket, body, 0);
  };
  QTemporaryDir dir;
  const QString path = dir.filePath(u"download.bin"_s);
  QList<std::pair<qint64, qint64>> progress;
  auto options = client.compose(u"GET"_s, u"/file"_s);
  options->onReceiveProgress = [&](qint64 count, qint64 total) { progress.append({count, total}); };

  const HttpResponse response = testing::runTask(client.download(options, path));

  EXPECT_EQ(response.statusCode, 200);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll() == body);
  ASSERT_FALSE(progress.isEmpty());
  EXPECT_EQ(progress.last(), (std::pair<qint64, qint64>{body.size(), body.size()}));
  for (qsizetype i = 1; i < progress.size(); ++i) EXPECT_LE(progress[i - 1].first, progress[i].first);
}

TEST_F(QtHttpTransportTest, CancellingADownloadAbortsItAndRemovesThePartialFile) {
  server.handler = [](const ReceivedRequest&, QTcpSocket& socket) {
    // A megabyte announced, 64 KiB sent, then silence.
    socket.write(httpReply(200, "OK", {}, QByteArray(64 * 1024, 'x'), 1024 * 1024));
  };
  QTemporaryDir dir;
  const QString path = dir.filePath(u"partial.bin"_s);
  qint64 received = 0;
  CancelToken token;
  auto options = client.compose(u"GET"_s, u"/big"_s);
  options->cancelToken = token;
  options->onReceiveProgress = [&](qint64 count, qint64) { received = count; };

  SharedFuture<HttpResponse> pending(client.download(options, path));
  ASSERT_TRUE(testing::spinUntil([&] { return received > 0; }, 10s));
  EXPECT_TRUE(QFile::exists(path));
  token.cancel(u"user"_s);
  ASSERT_TRUE(testing::spinUntil([&] { return pending.isReady(); }, 10s));

  try {
    pending.result();
    ADD_FAILURE() << "a cancelled download must fail";
  } catch (const HttpException& e) {
    EXPECT_EQ(e.kind(), HttpErrorKind::cancel);
  }
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_TRUE(testing::spinUntil([&] { return server.closedConnections == 1; }, 10s))
      << "the transfer was aborted";
}

TEST_F(QtHttpTransportTest, ABodyOverTheLimitEndsTheDownloadAndRemovesThePartialFile) {
  struct Case {
    const char* name;
    QByteArray reply;
  };
  const QByteArray big(64 * 1024, 'x');
  const std::vector<Case> cases = {
      // Declared far beyond the limit: refused on the headers, before any body arrives.
      {"declared", httpReply(200, "OK", {}, QByteArray(16, 'x'), 10LL * 1024 * 1024 * 1024)},
      // No length: counted as it arrives, until the server closes.
      {"undeclared", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + big},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.handler = [reply = c.reply](const ReceivedRequest&, QTcpSocket& socket) {
      socket.write(reply);
      socket.disconnectFromHost();
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(u"big.part"_s);
    auto options = client.compose(u"GET"_s, u"/big"_s);
    options->maxResponseBytes = 1024;
    auto failure = testing::httpFailure(client.download(options, path));
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind(), HttpErrorKind::unknown) << failure->toString().toStdString();
    EXPECT_TRUE(failure->message().contains(u"limit of 1024 bytes"_s)) << failure->message().toStdString();
    EXPECT_FALSE(QFile::exists(path));
  }
}

// URLs come from the wire (media and picture addresses, paths built from server text): only http and https
// ever reach Qt's network stack, and never with a "." or ".." segment, which Qt would resolve (and QUrl
// decodes "%2E" to ".") so that the request went to another path than the one built. Each is refused at
// once, before anything is handed to Qt; a plain request still goes out after them.
TEST_F(QtHttpTransportTest, OnlyHttpAndHttpsWithoutDotSegmentsReachTheNetwork) {
  server.handler = [](const ReceivedRequest&, QTcpSocket& socket) {
    socket.write(httpReply(200, "OK", {}, "x"));
  };
  const QString base = server.baseUrl();
  const QString refused[] = {
      u"file:///etc/passwd"_s,
      u"FILE:///etc/hosts"_s,
      u"qrc:/fonts/Inter.ttf"_s,
      u"data:text/plain,hello"_s,
      u"ftp://127.0.0.1/pub/x"_s,
      u"gopher://127.0.0.1/x"_s,
      u"https:/etc/passwd"_s,
      u"https:x"_s,
      base + u"/api/v1/public/workspaces/grace-church/events/"_s + encodePathSegment(u".."_s),
      base + u"/api/v1/public/workspaces/grace-church/events/.."_s,
      base + u"/api/v1/media/song/songs/%2e%2E/original"_s,
      base + u"/api/v1/media/./x"_s,
      base + u"/a/.%2E/b"_s,
  };
  for (const QString& url : refused) {
    SCOPED_TRACE(url.toStdString());
    TransportRequest request;
    request.method = "GET";
    request.url = QUrl(url, QUrl::TolerantMode);
    SharedFuture<TransportResponse> sent(transport->send(std::move(request)));
    ASSERT_TRUE(sent.isReady()) << "handed to Qt";
    EXPECT_THROW(sent.result(), TransportError);
    EXPECT_EQ(transport->exchangesInFlight(), 0);
  }
  // Dots within a segment, or before an escaped "/", are no dot segment.
  const QByteArray plainPaths[] = {"/api/v1/media/song/songs.v2/..x/original", "/api/v1/forms/..%2F12"};
  for (const QByteArray& path : plainPaths) {
    TransportRequest plain;
    plain.method = "GET";
    plain.url = QUrl(base + QString::fromLatin1(path), QUrl::TolerantMode);
    const TransportResponse response = testing::runTask(transport->send(std::move(plain)));
    EXPECT_EQ(response.statusCode, 200);
  }
  ASSERT_EQ(server.requests.size(), 2) << "a refused URL reached the server";
  EXPECT_EQ(server.requests[0].target, plainPaths[0]);
  EXPECT_EQ(server.requests[1].target, plainPaths[1]);
}

TEST_F(QtHttpTransportTest, ARefusedConnectionIsAConnectionError) {
  quint16 closedPort = 0;
  {
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    closedPort = probe.serverPort();
  }
  auto options =
      client.compose(u"GET"_s, u"http://127.0.0.1:"_s + QString::number(closedPort) + u"/x?token=s3cret"_s);
  auto failure = testing::httpFailure(client.fetch(options));
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind(), HttpErrorKind::connectionError) << failure->toString().toStdString();
  EXPECT_FALSE(failure->response());
  EXPECT_FALSE(failure->toString().contains(u"s3cret"_s));
}

TEST_F(QtHttpTransportTest, SilenceAfterTheRequestIsAReceiveTimeoutOnTheInjectedClock) {
  server.handler = [](const ReceivedRequest&, QTcpSocket&) {};  // reads the request, never answers
  client.options().connectTimeout = 10s;
  client.options().sendTimeout = 20s;
  client.options().receiveTimeout = 30s;
  for (const bool withBody : {false, true}) {
    SCOPED_TRACE(withBody ? "POST with a body" : "GET");
    const qsizetype seen = server.requests.size();
    const int closed = server.closedConnections;
    auto options = client.compose(withBody ? u"POST"_s : u"GET"_s, u"/silent"_s);
    if (withBody) options->body = RequestBody::fromBytes(QByteArray(512 * 1024, 'b'));
    SharedFuture<HttpResponse> pending(client.fetch(options));

    // Once the whole request is out, the connect and send limits are gone and only the receive limit runs.
    ASSERT_TRUE(testing::spinUntil(
        [&] {
          return server.requests.size() == seen + 1 && clock.pendingTimerCount() == 1 &&
                 clock.nextTimerIn() == 30s;
        },
        10s));
    clock.advance(29s);
    EXPECT_FALSE(pending.isReady());
    clock.advance(1s);
    ASSERT_TRUE(testing::spinUntil([&] { return pending.isReady(); }, 10s));
    try {
      pending.result();
      ADD_FAILURE() << "must time out";
    } catch (const HttpException& e) {
      EXPECT_EQ(e.kind(), HttpErrorKind::receiveTimeout);
    }
    EXPECT_TRUE(testing::spinUntil([&] { return server.closedConnections == closed + 1; }, 10s))
        << "the transfer was aborted";
  }
}

}  // namespace
}  // namespace halvoren::foundation
