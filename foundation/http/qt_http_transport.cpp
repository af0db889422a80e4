#include "foundation/http/qt_http_transport.h"

#include "foundation/async/completer.h"
#include "foundation/http/transfer_watchdog.h"
#include "foundation/http/transport_url_rule.h"

#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

#include <QtCore/QPointer>
#include <QtCore/QScopeGuard>

namespace halvoren::foundation {

namespace {

// The most of a reply's body that waits in Qt for the exchange to take it. Qt reads off the wire on a
// network thread of its own; unbounded, it reads a body that arrives faster than the UI thread takes it
// (writes it to the sink, keeps it) into memory as fast as it comes: a release streamed at loopback speed
// held over a gigabyte while the writer was busy. Bounded, Qt stops reading until the exchange has taken what
// waits, and TCP holds the sender back.
constexpr qint64 kReadBufferBytes = 1024 * 1024;

// Qt turns error statuses into error codes too; those replies are still complete responses.
bool isHttpStatusError(QNetworkReply::NetworkError error) {
  const int code = static_cast<int>(error);
  return error == QNetworkReply::NoError || (code >= 201 && code <= 299) || (code >= 401 && code <= 499) ||
         error == QNetworkReply::ProtocolInvalidOperationError;
}

// Qt's error texts may quote the URL; a signed URL's query string must not reach a message.
QString redacted(QString text, const QUrl& url) {
  const QString safe = url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment);
  for (const QString& form : {url.toString(), url.toDisplayString(), QString::fromUtf8(url.toEncoded())}) {
    if (!form.isEmpty()) text.replace(form, safe);
  }
  if (const QString query = url.query(QUrl::FullyDecoded); !query.isEmpty())
    text.replace(query, QStringLiteral("…"));
  return text;
}

// One exchange: signal handlers on the reply feed the watchdog and the result.
class QtExchange : public std::enable_shared_from_this<QtExchange> {
 public:
  QtExchange(Clock& clock, TransportRequest request) : clock_(clock), request_(std::move(request)) {}

  void begin(QNetworkAccessManager& manager) {
    watchdog_ =
        std::make_unique<TransferWatchdog>(clock_, request_, [weak = weak_from_this()](TransportError e) {
          if (auto self = weak.lock()) self->abort(std::move(e));
        });
    watchdog_->start();
    if (done_) return;  // cancelled before anything was sent

    QNetworkRequest qrequest(request_.url);
    for (const auto& entry : request_.headers.entries()) {
      qrequest.setRawHeader(entry.name.toUtf8(), entry.values.join(QStringLiteral(", ")).toUtf8());
    }
    if (request_.hasBody() && !request_.headers.contains(QStringLiteral("content-type"))) {
      qrequest.setRawHeader("Content-Type", "application/octet-stream");
    }
    qrequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    qrequest.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    qrequest.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    qrequest.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    qrequest.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    qrequest.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);

    reply_ = request_.hasBody() ? manager.sendCustomRequest(qrequest, request_.method, *request_.body)
                                : manager.sendCustomRequest(qrequest, request_.method);
    QNetworkReply* reply = reply_;
    reply->setReadBufferSize(kReadBufferBytes);
    // Each handler holds the exchange; the reply's deletion ends them, and with them the exchange.
    auto self = shared_from_this();
    QObject::connect(reply, &QNetworkReply::requestSent, reply, [self] { self->onRequestSent(); });
    QObject::connect(reply, &QNetworkReply::uploadProgress, reply,
                     [self](qint64 sent, qint64 total) { self->onUploadProgress(sent, total); });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [self] { self->onMetaData(); });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [self] { self->onReadyRead(); });
    QObject::connect(reply, &QNetworkReply::sslErrors, reply, [self] { self->sawSslErrors_ = true; });
    QObject::connect(reply, &QNetworkReply::finished, reply, [self] { self->onFinished(); });
  }

  SharedFuture<TransportResponse> result() const { return outcome_.future(); }

 private:
  void onRequestSent() {
    if (done_) return;
    watchdog_->connected();
    if (!request_.hasBody()) watchdog_->requestComplete();
  }

  void onUploadProgress(qint64 sent, qint64 total) {
    if (done_ || sent <= 0) return;
    watchdog_->uploadProgress();
    if (total > 0 && sent >= total) watchdog_->requestComplete();
    if (request_.onSendProgress) request_.onSendProgress(sent, total);
  }

  void onMetaData() {
    if (done_) return;
    watchdog_->responseProgress();
    if (statusCode_) return;
    const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) return;
    statusCode_ = status.toInt();
    // Qt inflates compressed bodies, so a compressed body's length says nothing about the bytes we count.
    const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
    // An inflated body is never smaller than its compressed length, so the declared length already tells of
    // a body over the limit, compressed or not.
    if (length.isValid() && request_.exceedsBodyLimit(length.toLongLong())) {
      abort(bodyTooLarge(request_));
      return;
    }
    if (length.isValid() && !reply_->hasRawHeader("Content-Encoding")) expectedSize_ = length.toLongLong();
    streaming_ = request_.sink && *statusCode_ >= 200 && *statusCode_ <= 299;
    if (streaming_ && !request_.sink->start())
      abort(TransportError(HttpErrorKind::unknown, request_.sink->errorString()));
  }

  void onReadyRead() {
    if (done_) return;
    watchdog_->responseProgress();
    if (!statusCode_) onMetaData();
    // Each piece is taken before the next is read: the reply refills from the wire only as it empties.
    while (!done_ && reply_->bytesAvailable() > 0) {
      const QByteArray chunk = reply_->read(kReadBufferBytes);
      if (chunk.isEmpty()) return;
      if (request_.exceedsBodyLimit(received_ + chunk.size())) {
        abort(bodyTooLarge(request_));
        return;
      }
      if (!streaming_) {
        body_.append(chunk);
      } else if (!request_.sink->write(chunk)) {
        abort(TransportError(HttpErrorKind::unknown, request_.sink->errorString()));
        return;
      }
      // Counted here rather than from downloadProgress, which Qt emits at most every 100 ms.
      received_ += chunk.size();
      if (request_.onReceiveProgress) request_.onReceiveProgress(received_, expectedSize_);
    }
  }

  void onFinished() {
    if (done_) {
      reply_->deleteLater();
      return;
    }
    onReadyRead();  // whatever is still buffered
    if (done_) {
      reply_->deleteLater();
      return;
    }
    const auto error = reply_->error();
    const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && isHttpStatusError(error)) {
      TransportResponse response;
      response.statusCode = status.toInt();
      response.statusMessage = reply_->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
      for (const auto& [name, value] : reply_->rawHeaderPairs()) {
        response.headers.add(QString::fromUtf8(name), QString::fromUtf8(value));
      }
      response.body = std::move(body_);
      response.streamed = streaming_;
      done_ = true;
      watchdog_->finish();
      outcome_.complete(std::move(response));
    } else {
      settleError(TransportError(kindOf(error), redacted(reply_->errorString(), request_.url)));
    }
    reply_->deleteLater();
  }

  HttpErrorKind kindOf(QNetworkReply::NetworkError error) const {
    switch (error) {
      case QNetworkReply::ConnectionRefusedError:
      case QNetworkReply::RemoteHostClosedError:
      case QNetworkReply::HostNotFoundError:
      case QNetworkReply::TemporaryNetworkFailureError:
      case QNetworkReply::NetworkSessionFailedError:
      case QNetworkReply::BackgroundRequestNotAllowedError:
      case QNetworkReply::UnknownNetworkError:
      case QNetworkReply::ProxyConnectionRefusedError:
      case QNetworkReply::ProxyConnectionClosedError:
      case QNetworkReply::ProxyNotFoundError:
      case QNetworkReply::ProxyTimeoutError:
      case QNetworkReply::ProxyAuthenticationRequiredError:
      case QNetworkReply::UnknownProxyError:
        return HttpErrorKind::connectionError;
      case QNetworkReply::TimeoutError:
        return watchdog_->timeoutKind();
      case QNetworkReply::SslHandshakeFailedError:
        return sawSslErrors_ ? HttpErrorKind::badCertificate : HttpErrorKind::connectionError;
      case QNetworkReply::OperationCanceledError:
        return HttpErrorKind::cancel;
      default:
        return HttpErrorKind::unknown;
    }
  }

  void settleError(TransportError error) {
    if (done_) return;
    done_ = true;
    watchdog_->finish();
    outcome_.completeError(std::make_exception_ptr(std::move(error)));
  }

  // From the watchdog (time-out, cancel) or a failing sink: settle first, then stop the reply, whose
  // finished signal then finds the exchange done and only deletes it.
  void abort(TransportError error) {
    if (done_) return;
    settleError(std::move(error));
    if (reply_) reply_->abort();
  }

  Clock& clock_;
  TransportRequest request_;
  std::unique_ptr<TransferWatchdog> watchdog_;
  QPointer<QNetworkReply> reply_;
  Completer<TransportResponse> outcome_;
  std::optional<int> statusCode_;
  QByteArray body_;
  qint64 received_ = 0;
  qint64 expectedSize_ = -1;
  bool streaming_ = false;
  bool sawSslErrors_ = false;
  bool done_ = false;
};

}  // namespace

QtHttpTransport::QtHttpTransport(Clock& clock)
    : clock_(clock), manager_(std::make_unique<QNetworkAccessManager>()) {
  manager_->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
  manager_->setAutoDeleteReplies(false);
}

QtHttpTransport::~QtHttpTransport() = default;

QCoro::Task<TransportResponse> QtHttpTransport::send(TransportRequest request) {
  // Refused before Qt sees it: Qt would read a file: or qrc: URL itself, and resolves dot segments.
  if (const QString refused = refusedTransportUrl(request.url); !refused.isEmpty())
    throw TransportError(HttpErrorKind::unknown, refused);
  ++inFlight_;
  const auto ended = qScopeGuard([this] { --inFlight_; });
  auto exchange = std::make_shared<QtExchange>(clock_, std::move(request));
  exchange->begin(*manager_);
  co_return co_await exchange->result();
}

}  // namespace halvoren::foundation
