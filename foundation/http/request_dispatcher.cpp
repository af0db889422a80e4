#include "foundation/http/request_dispatcher.h"

#include "foundation/async/worker_pool.h"
#include "foundation/http/url_origin.h"

namespace halvoren::foundation {

namespace {

bool isRedirectStatus(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// RFC 9110 token: what a method or a header name may consist of.
bool isToken(const QString& text) {
  static const QString extra = QStringLiteral("!#$%&'*+-.^_`|~");
  if (text.isEmpty()) return false;
  for (QChar c : text) {
    const bool alnum = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
    if (!alnum && !extra.contains(c)) return false;
  }
  return true;
}

// A line break or NUL in a value would let text from elsewhere (a token, a server-supplied id) add headers
// or a second request of its own.
bool isSafeValue(const QString& value) {
  return !value.contains(u'\r') && !value.contains(u'\n') && !value.contains(QChar(u'\0'));
}

// Why the request cannot go out as it is, if it cannot. Never quotes a header value.
std::optional<QString> invalidRequest(const RequestOptions& options) {
  if (!isToken(options.method)) return QStringLiteral("The request method is not valid");
  for (const auto& entry : options.headers.entries()) {
    if (!isToken(entry.name)) return QStringLiteral("A request header name is not valid");
    for (const QString& value : entry.values) {
      if (!isSafeValue(value))
        return QStringLiteral("The request header \"%1\" has a value with a line break").arg(entry.name);
    }
  }
  return std::nullopt;
}

// Headers bound to the trusted origins leave a hop that goes anywhere else. Once dropped they stay dropped,
// even should a later redirect come back to a trusted origin.
void dropOriginBoundHeaders(TransportRequest& hop, const RequestOptions& options) {
  if (options.originBoundHeaders.isEmpty()) return;
  for (const QUrl& origin : options.trustedOrigins) {
    if (isSameOrigin(origin, hop.url)) return;
  }
  for (const QString& name : options.originBoundHeaders) hop.headers.remove(name);
}

}  // namespace

HttpException toHttpException(std::exception_ptr failure, const std::shared_ptr<RequestOptions>& options) {
  try {
    std::rethrow_exception(failure);
  } catch (const HttpException& e) {
    return e;
  } catch (const TransportError& e) {
    return HttpException(e.kind(), options, std::nullopt, failure, e.message());
  } catch (...) {
    return HttpException(HttpErrorKind::unknown, options, std::nullopt, failure, describeException(failure));
  }
}

TransportRequest RequestDispatcher::firstHop(const RequestOptions& options) {
  TransportRequest hop;
  hop.method = options.method.toUpper().toLatin1();
  hop.url = options.uri();
  hop.headers = options.headers;
  if (!options.body.isNone()) hop.body = options.body.encode();
  hop.connectTimeout = options.connectTimeout;
  hop.sendTimeout = options.sendTimeout;
  hop.receiveTimeout = options.receiveTimeout;
  hop.cancelToken = options.cancelToken;
  hop.sink = options.downloadSink_;
  hop.onSendProgress = options.onSendProgress;
  hop.onReceiveProgress = options.onReceiveProgress;
  hop.maxBodyBytes = options.maxResponseBytes;
  return hop;
}

std::optional<TransportRequest> RequestDispatcher::followRedirect(const TransportRequest& hop,
                                                                  const TransportResponse& reply,
                                                                  int redirectsSoFar) {
  const int status = reply.statusCode;
  const bool safeMethod = hop.method == "GET" || hop.method == "HEAD";
  const bool follows = safeMethod ? isRedirectStatus(status) : (hop.method == "POST" && status == 303);
  if (!follows || redirectsSoFar >= kMaxRedirects) return std::nullopt;

  const auto location = reply.headers.value(QStringLiteral("location"));
  if (!location || location->isEmpty()) return std::nullopt;
  const QUrl target = hop.url.resolved(QUrl(*location, QUrl::TolerantMode));
  const QString scheme = target.scheme().toLower();
  if (!target.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
    return std::nullopt;
  if (hop.url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
      scheme == QLatin1String("http")) {
    return std::nullopt;
  }

  TransportRequest next = hop;
  next.url = target;
  if (status == 303 && hop.method != "HEAD") {
    next.method = "GET";
    next.body.reset();
    next.headers.remove(QStringLiteral("content-type"));
    next.headers.remove(QStringLiteral("content-length"));
  }
  if (!isSameOrigin(hop.url, target)) {
    next.headers.remove(QStringLiteral("authorization"));
    next.headers.remove(QStringLiteral("cookie"));
  }
  return next;
}

QCoro::Task<ResponseData> RequestDispatcher::decodeBody(std::shared_ptr<RequestOptions> options,
                                                        QByteArray body, std::optional<QString> contentType,
                                                        int statusCode) {
  const std::shared_ptr<WorkerPool> workers = options->replyWorkers;
  ResponseType type = options->responseType;
  // A failed reply's body is read by the error handlers, which look into a Json tree.
  if (type == ResponseType::jsonText && (statusCode < 200 || statusCode > 299)) type = ResponseType::json;
  const bool json = type == ResponseType::json || type == ResponseType::jsonText;
  if (!workers || !json || body.size() <= options->offThreadReplyBytes)
    co_return ResponseData::decode(body, contentType, type);
  std::function<ResponseData()> decode = [body, contentType, type] {
    return ResponseData::decode(body, contentType, type);
  };
  ResponseData data = co_await workers->run<ResponseData>(std::move(decode));
  co_return data;
}

HttpResponse RequestDispatcher::toResponse(const std::shared_ptr<RequestOptions>& options,
                                           TransportResponse reply, QList<RedirectRecord> redirects,
                                           ResponseData data) {
  HttpResponse response;
  response.requestOptions = options;
  response.statusCode = reply.statusCode;
  response.statusMessage = std::move(reply.statusMessage);
  response.isRedirect = !redirects.isEmpty();
  response.redirects = std::move(redirects);
  response.data = std::move(data);
  response.bodyBytes = reply.body.size();
  response.headers = std::move(reply.headers);
  return response;
}

QCoro::Task<HttpResponse> RequestDispatcher::dispatch(std::shared_ptr<HttpTransport> transport,
                                                      std::shared_ptr<RequestOptions> options) {
  if (auto problem = invalidRequest(*options))
    throw HttpException(HttpErrorKind::unknown, options, std::nullopt, nullptr, *problem);
  TransportRequest hop = firstHop(*options);
  QList<RedirectRecord> redirects;
  for (;;) {
    dropOriginBoundHeaders(hop, *options);
    std::optional<TransportResponse> reply;
    std::exception_ptr failure;
    try {
      reply = co_await transport->send(hop);
    } catch (...) {
      failure = std::current_exception();
    }
    if (failure) throw toHttpException(failure, options);

    if (auto next = followRedirect(hop, *reply, static_cast<int>(redirects.size()))) {
      redirects.append(RedirectRecord{reply->statusCode, QString::fromLatin1(next->method), next->url});
      hop = std::move(*next);
      continue;
    }

    std::exception_ptr decodeFailure;
    ResponseData data;
    if (!reply->streamed) {
      try {
        data = co_await decodeBody(options, reply->body, reply->headers.value(QStringLiteral("content-type")),
                                   reply->statusCode);
      } catch (...) {
        decodeFailure = std::current_exception();
      }
      if (decodeFailure) data = ResponseData(QString::fromUtf8(reply->body));
    }
    HttpResponse response = toResponse(options, std::move(*reply), std::move(redirects), std::move(data));
    const int status = *response.statusCode;
    if (status < 200 || status > 299) {
      throw HttpException(HttpErrorKind::badResponse, options, std::move(response), nullptr,
                          QStringLiteral("The request returned an invalid status code of %1").arg(status));
    }
    if (decodeFailure) {
      throw HttpException(
          HttpErrorKind::unknown, options, std::move(response), decodeFailure,
          QStringLiteral("The response body could not be decoded: ") + describeException(decodeFailure));
    }
    co_return response;
  }
}

}  // namespace halvoren::foundation
