#include "foundation/http/fake_http_transport.h"

#include "foundation/async/clock.h"
#include "foundation/async/completer.h"
#include "foundation/http/transfer_watchdog.h"
#include "foundation/http/transport_url_rule.h"

#include <memory>

namespace halvoren::foundation {

namespace {

QString reasonPhrase(int status) {
  switch (status) {
    case 200:
      return QStringLiteral("OK");
    case 201:
      return QStringLiteral("Created");
    case 204:
      return QStringLiteral("No Content");
    case 301:
      return QStringLiteral("Moved Permanently");
    case 302:
      return QStringLiteral("Found");
    case 303:
      return QStringLiteral("See Other");
    case 307:
      return QStringLiteral("Temporary Redirect");
    case 308:
      return QStringLiteral("Permanent Redirect");
    case 400:
      return QStringLiteral("Bad Request");
    case 401:
      return QStringLiteral("Unauthorized");
    case 403:
      return QStringLiteral("Forbidden");
    case 404:
      return QStringLiteral("Not Found");
    case 429:
      return QStringLiteral("Too Many Requests");
    case 500:
      return QStringLiteral("Internal Server Error");
    case 503:
      return QStringLiteral("Service Unavailable");
    default:
      return {};
  }
}

// One scripted exchange: a small state machine driven by timers on the clock, raced by the watchdog.
class FakeExchange : public std::enable_shared_from_this<FakeExchange> {
 public:
  FakeExchange(Clock& clock, TransportRequest request, FakeReply reply)
      : clock_(clock), request_(std::move(request)), reply_(std::move(reply)) {}

  void begin() {
    watchdog_ =
        std::make_unique<TransferWatchdog>(clock_, request_, [weak = weak_from_this()](TransportError e) {
          if (auto self = weak.lock()) self->fail(std::move(e));
        });
    watchdog_->start();
    if (!done_) after(reply_.connectDelay, &FakeExchange::onConnected);
  }

  SharedFuture<TransportResponse> result() const { return outcome_.future(); }

 private:
  using Step = void (FakeExchange::*)();

  void after(Duration delay, Step step) {
    if (done_) return;
    if (delay.count() <= 0) {
      (this->*step)();
      return;
    }
    timer_ = clock_.singleShot(delay, [weak = weak_from_this(), step] {
      if (auto self = weak.lock(); self && !self->done_) ((*self).*step)();
    });
  }

  void onConnected() {
    if (reply_.failure) {
      fail(TransportError(*reply_.failure, reply_.failureMessage.isEmpty()
                                               ? QStringLiteral("Scripted failure")
                                               : reply_.failureMessage));
      return;
    }
    watchdog_->connected();
    if (request_.hasBody()) {
      watchdog_->uploadProgress();
      after(reply_.uploadDelay, &FakeExchange::onUploaded);
    } else {
      watchdog_->requestComplete();
      after(reply_.responseDelay, &FakeExchange::onHeaders);
    }
  }

  void onUploaded() {
    const qint64 size = request_.body->size();
    if (request_.onSendProgress) request_.onSendProgress(size, size);
    watchdog_->uploadProgress();
    watchdog_->requestComplete();
    after(reply_.responseDelay, &FakeExchange::onHeaders);
  }

  void onHeaders() {
    watchdog_->responseProgress();
    response_.statusCode = reply_.statusCode;
    response_.statusMessage =
        reply_.statusMessage.isEmpty() ? reasonPhrase(reply_.statusCode) : reply_.statusMessage;
    response_.headers = reply_.headers;
    bool declared = false;
    const qint64 length =
        reply_.headers.value(QStringLiteral("content-length")).value_or(QString()).toLongLong(&declared);
    if (declared && request_.exceedsBodyLimit(length)) {
      fail(bodyTooLarge(request_));
      return;
    }
    streaming_ = request_.sink && reply_.statusCode >= 200 && reply_.statusCode < 300;
    if (streaming_ && !request_.sink->start()) {
      fail(TransportError(HttpErrorKind::unknown, request_.sink->errorString()));
      return;
    }
    const int count = std::max(1, reply_.bodyChunks);
    const qsizetype size = reply_.body.size();
    for (int i = 0; i < count; ++i)
      chunks_.append(reply_.body.mid(size * i / count, size * (i + 1) / count - size * i / count));
    onChunk();
  }

  void onChunk() {
    const QByteArray chunk = chunks_.value(nextChunk_++);
    if (request_.exceedsBodyLimit(received_ + chunk.size())) {
      fail(bodyTooLarge(request_));
      return;
    }
    if (!chunk.isEmpty()) {
      if (streaming_) {
        if (!request_.sink->write(chunk)) {
          fail(TransportError(HttpErrorKind::unknown, request_.sink->errorString()));
          return;
        }
      } else {
        response_.body.append(chunk);
      }
      received_ += chunk.size();
      if (request_.onReceiveProgress) request_.onReceiveProgress(received_, reply_.body.size());
      if (done_) return;  // the progress callback cancelled the request
      watchdog_->responseProgress();
    }
    if (nextChunk_ < chunks_.size()) {
      after(reply_.chunkDelay, &FakeExchange::onChunk);
    } else {
      complete();
    }
  }

  void complete() {
    done_ = true;
    watchdog_->finish();
    response_.streamed = streaming_;
    outcome_.complete(std::move(response_));
  }

  void fail(TransportError error) {
    if (done_) return;
    done_ = true;
    timer_.cancel();
    watchdog_->finish();
    outcome_.completeError(std::make_exception_ptr(std::move(error)));
  }

  Clock& clock_;
  TransportRequest request_;
  FakeReply reply_;
  std::unique_ptr<TransferWatchdog> watchdog_;
  Timer timer_;
  Completer<TransportResponse> outcome_;
  TransportResponse response_;
  QList<QByteArray> chunks_;
  int nextChunk_ = 0;
  qint64 received_ = 0;
  bool streaming_ = false;
  bool done_ = false;
};

}  // namespace

FakeReply FakeReply::json(int statusCode, const Json& body) {
  FakeReply reply;
  reply.statusCode = statusCode;
  reply.headers.set(QStringLiteral("Content-Type"), QStringLiteral("application/json; charset=utf-8"));
  reply.body = dumpJson(body);
  return reply;
}

FakeReply FakeReply::text(int statusCode, const QString& body, const QString& contentType) {
  FakeReply reply;
  reply.statusCode = statusCode;
  reply.headers.set(QStringLiteral("Content-Type"), contentType);
  reply.body = body.toUtf8();
  return reply;
}

FakeReply FakeReply::bytes(int statusCode, const QByteArray& body) {
  FakeReply reply;
  reply.statusCode = statusCode;
  reply.headers.set(QStringLiteral("Content-Type"), QStringLiteral("application/octet-stream"));
  reply.body = body;
  return reply;
}

FakeReply FakeReply::fail(HttpErrorKind kind, QString message) {
  FakeReply reply;
  reply.failure = kind;
  reply.failureMessage = std::move(message);
  return reply;
}

FakeReply FakeReply::withHeader(const QString& name, const QString& value) && {
  headers.add(name, value);
  return std::move(*this);
}

FakeReply FakeReply::withConnectDelay(Duration d) && {
  connectDelay = d;
  return std::move(*this);
}

FakeReply FakeReply::withUploadDelay(Duration d) && {
  uploadDelay = d;
  return std::move(*this);
}

FakeReply FakeReply::withResponseDelay(Duration d) && {
  responseDelay = d;
  return std::move(*this);
}

FakeReply FakeReply::withChunks(int count, Duration delay) && {
  bodyChunks = count;
  chunkDelay = delay;
  return std::move(*this);
}

FakeHttpTransport::FakeHttpTransport(Clock& clock) : clock_(clock) {}

void FakeHttpTransport::enqueue(FakeReply reply) { queue_.push_back(std::move(reply)); }

void FakeHttpTransport::setResponder(Responder responder) { responder_ = std::move(responder); }

FakeReply FakeHttpTransport::nextReply(const TransportRequest& request) {
  if (!queue_.empty()) {
    FakeReply reply = std::move(queue_.front());
    queue_.pop_front();
    return reply;
  }
  if (responder_) return responder_(request);
  return FakeReply::fail(HttpErrorKind::unknown, QStringLiteral("FakeHttpTransport: no reply scripted for ") +
                                                     QString::fromLatin1(request.method) + QLatin1Char(' ') +
                                                     request.url.path());
}

QCoro::Task<TransportResponse> FakeHttpTransport::send(TransportRequest request) {
  // Refused as the real transport refuses it: never recorded, nothing scripted is used up. Tests may address
  // the fake without a scheme, which is taken as http.
  QUrl checked = request.url;
  if (checked.scheme().isEmpty()) checked.setScheme(QStringLiteral("http"));
  if (const QString refused = refusedTransportUrl(checked); !refused.isEmpty())
    throw TransportError(HttpErrorKind::unknown, refused);
  // What was asked, without the caller's sink and callbacks: kept for the whole test, they would hold on to
  // whatever the caller captured (a download's installer holds the client that holds this transport).
  TransportRequest recorded = request;
  recorded.sink.reset();
  recorded.onSendProgress = {};
  recorded.onReceiveProgress = {};
  recorded.cancelToken.reset();
  requests_.append(std::move(recorded));
  FakeReply reply = nextReply(request);
  auto exchange = std::make_shared<FakeExchange>(clock_, std::move(request), std::move(reply));
  exchange->begin();
  co_return co_await exchange->result();
}

}  // namespace halvoren::foundation
