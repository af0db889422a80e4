// HttpTransport: the port through which HttpClient sends one HTTP exchange (one hop; the client follows
// redirects itself). QtHttpTransport is the real one; FakeHttpTransport scripts replies for tests.
//
// A transport sends exactly what it is given (no redirects, cookies or caches of its own), enforces the
// request's connect / send / receive time-outs on its clock (TransferWatchdog), aborts when the cancel token
// fires, and completes with the status, headers and body of any status, or throws TransportError with
// the kind of failure. When a sink is given, the body of a 2xx reply is written to it instead of being kept.
// A body over the request's maxBodyBytes ends the exchange as soon as its Content-Length or the bytes
// received say so.
//
//   TransportResponse r = co_await transport->send(std::move(request));
//
// UI thread only. The transport must outlive the exchanges it runs.
#pragma once

#include "foundation/async/duration.h"
#include "foundation/async/error.h"
#include "foundation/http/cancel_token.h"
#include "foundation/http/http_exception.h"
#include "foundation/http/http_headers.h"
#include "foundation/http/request_options.h"

#include "foundation/async/task.h"

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <memory>
#include <optional>

namespace halvoren::foundation {

// Receives a streamed body. start() is called when a 2xx body begins (again, should a later exchange of the
// same request stream too); returning false, or false from write(), fails the exchange with kind unknown.
class BodySink {
 public:
  virtual ~BodySink() = default;
  virtual bool start() = 0;
  virtual bool write(QByteArrayView chunk) = 0;
  virtual QString errorString() const = 0;
};

struct TransportRequest {
  QByteArray method;
  QUrl url;
  HttpHeaders headers;
  std::optional<QByteArray> body;
  std::optional<Duration> connectTimeout;
  std::optional<Duration> sendTimeout;
  std::optional<Duration> receiveTimeout;
  std::optional<CancelToken> cancelToken;
  std::shared_ptr<BodySink> sink;
  ProgressCallback onSendProgress;
  ProgressCallback onReceiveProgress;
  // A reply body larger than this (declared or received) ends the exchange with bodyTooLarge().
  std::optional<qint64> maxBodyBytes;

  bool hasBody() const { return body && !body->isEmpty(); }
  bool exceedsBodyLimit(qint64 bytes) const { return maxBodyBytes && bytes > *maxBodyBytes; }
};

struct TransportResponse {
  int statusCode = 0;
  QString statusMessage;
  HttpHeaders headers;
  // Empty when the body went to the request's sink.
  QByteArray body;
  bool streamed = false;
};

// A failed exchange: no complete response arrived.
class TransportError : public Error {
 public:
  TransportError(HttpErrorKind kind, QString message) : Error(std::move(message)), kind_(kind) {}
  HttpErrorKind kind() const { return kind_; }

 private:
  HttpErrorKind kind_;
};

// The failure of an exchange whose reply body passed the request's maxBodyBytes.
inline TransportError bodyTooLarge(const TransportRequest& request) {
  return TransportError(HttpErrorKind::unknown,
                        QStringLiteral("The response is larger than the limit of %1 bytes")
                            .arg(request.maxBodyBytes.value_or(0)));
}

class HttpTransport {
 public:
  virtual ~HttpTransport() = default;
  virtual QCoro::Task<TransportResponse> send(TransportRequest request) = 0;
};

}  // namespace halvoren::foundation
