// FakeHttpTransport: a scripted HttpTransport for tests; never touches the network.
//
// It records every request it is given and answers each with the next scripted FakeReply (or asks a
// responder function when the queue is empty). A reply can take time on the injected clock in each phase of
// an exchange (connecting, uploading, waiting for the first response bytes, between body chunks), so that
// the real TransferWatchdog turns slow phases into their time-out kinds under FakeClock; it can also fail
// with any kind directly. Cancellation, sinks, the body limit (a Content-Length header, then the chunks) and
// the refusal of a URL that is not http or https (one without a scheme counts as http) or has a dot segment
// behave as in the real transport.
//
//   FakeClock clock;
//   auto transport = std::make_shared<FakeHttpTransport>(clock);
//   transport->enqueue(FakeReply::json(200, {{"success", true}}));
//   transport->enqueue(FakeReply::json(200, {}).withResponseDelay(40s));   // a receive time-out at 30 s
//   HttpClient client(base, transport);
//
// UI thread only. The clock must outlive the transport's exchanges.
#pragma once

#include "foundation/async/duration.h"
#include "foundation/http/http_transport.h"
#include "foundation/json/json.h"

#include <QtCore/QList>

#include <deque>
#include <functional>
#include <optional>

namespace halvoren::foundation {

class Clock;

struct FakeReply {
  int statusCode = 200;
  QString statusMessage;
  HttpHeaders headers;
  QByteArray body;
  // Time until the connection is up; a scripted failure is raised when it has passed.
  Duration connectDelay{0};
  // For a request with a body: how long the upload takes after the connection is up.
  Duration uploadDelay{0};
  // From the end of the request to the status line and headers.
  Duration responseDelay{0};
  // The body arrives in this many chunks (at least one), the first with the headers and each further one
  // chunkDelay after the previous.
  int bodyChunks = 1;
  Duration chunkDelay{0};
  std::optional<HttpErrorKind> failure;
  QString failureMessage;

  static FakeReply json(int statusCode, const Json& body);
  static FakeReply text(int statusCode, const QString& body,
                        const QString& contentType = QStringLiteral("text/plain"));
  static FakeReply bytes(int statusCode, const QByteArray& body);
  // An exchange that fails with `kind` (after connectDelay) without any response.
  static FakeReply fail(HttpErrorKind kind, QString message = {});

  FakeReply withHeader(const QString& name, const QString& value) &&;
  FakeReply withConnectDelay(Duration d) &&;
  FakeReply withUploadDelay(Duration d) &&;
  FakeReply withResponseDelay(Duration d) &&;
  FakeReply withChunks(int count, Duration delay) &&;
};

class FakeHttpTransport final : public HttpTransport {
 public:
  using Responder = std::function<FakeReply(const TransportRequest&)>;

  explicit FakeHttpTransport(Clock& clock);

  void enqueue(FakeReply reply);
  // Answers requests that find the queue empty. Without one such a request fails with kind unknown.
  void setResponder(Responder responder);

  // Every request sent, in order.
  const QList<TransportRequest>& requests() const { return requests_; }
  qsizetype queuedReplies() const { return static_cast<qsizetype>(queue_.size()); }

  QCoro::Task<TransportResponse> send(TransportRequest request) override;

 private:
  FakeReply nextReply(const TransportRequest& request);

  Clock& clock_;
  std::deque<FakeReply> queue_;
  Responder responder_;
  QList<TransportRequest> requests_;
};

}  // namespace halvoren::foundation
