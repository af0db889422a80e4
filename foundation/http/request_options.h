// RequestOptions: one request as it travels through the HTTP client and its interceptors.
//
// One object, shared by pointer, is handed from interceptor to interceptor, to the transport, and on to the
// response and to any HttpException: an interceptor that changes it in place (adds a bearer header, strips
// "Authorization" before an error is stored elsewhere) changes it for everyone who holds it. Build it with
// HttpClient::compose, which copies in the client's base URL, default headers, time-outs and response type.
//
//   auto options = client.compose(u"GET"_s, u"/api/v1/users/"_s + encodePathSegment(name));
//   options->queryParameters.insert(u"page"_s, 0);
//   options->extra.set(u"secure"_s, secureList);
//   auto response = co_await client.fetch(options);
//
// UI thread only. Never print it whole: use describe(), which leaves out headers and the query string.
#pragma once

#include "foundation/async/duration.h"
#include "foundation/http/cancel_token.h"
#include "foundation/http/extra_map.h"
#include "foundation/http/http_headers.h"
#include "foundation/http/query_parameters.h"
#include "foundation/http/request_body.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace halvoren::foundation {

class BodySink;

// How a reply body becomes the response's data.
enum class ResponseType {
  json,  // JSON content types ("application/json", "…+json") decoded; an empty body is null; others as text
  // As json, except that a successful (2xx) reply's JSON body is checked, not parsed, and kept as its text
  // (ResponseData::jsonText) for a reader that builds its own values from text (the REST package's models).
  jsonText,
  plain,  // always text (UTF-8), never decoded
  bytes,  // always the raw bytes
};

// Bytes transferred so far and the expected total (-1 when unknown).
using ProgressCallback = std::function<void(qint64 count, qint64 total)>;

// Parsing and reading this much JSON into models costs the UI thread a few milliseconds.
inline constexpr qint64 kOffThreadReplyBytes = 64 * 1024;

class WorkerPool;

class RequestOptions {
 public:
  QString method = QStringLiteral("GET");
  QString baseUrl;
  // Relative to baseUrl, or an absolute http(s) URL. Sent as given: encode segments with encodePathSegment.
  QString path;
  // When the path carries a secret (an invite token), its template ("/api/v1/public/chat-invites/{token}"):
  // what describe(), and so every log line and report of the request, shows in place of the path.
  QString route;
  QueryParameters queryParameters;
  HttpHeaders headers;
  ExtraMap extra;
  RequestBody body;
  std::optional<CancelToken> cancelToken;
  // None: no limit. See TransferWatchdog for what each one measures.
  std::optional<Duration> connectTimeout;
  std::optional<Duration> sendTimeout;
  std::optional<Duration> receiveTimeout;
  ResponseType responseType = ResponseType::json;
  ProgressCallback onSendProgress;
  ProgressCallback onReceiveProgress;
  // When set, a reply whose body is larger fails (kind unknown) as soon as its declared length or the bytes
  // received pass it: a host that sends without end can fill neither memory nor disk.
  std::optional<qint64> maxResponseBytes;
  // Headers that go only to `trustedOrigins`: removed from the first request and from every redirect hop that
  // is on any other origin (an install id must not follow a server-supplied URL or a redirect elsewhere).
  QStringList originBoundHeaders;
  QList<QUrl> trustedOrigins;
  // When set, a reply body larger than offThreadReplyBytes is parsed (and read into models by the REST
  // package) on these workers, so that a large page never stalls the UI thread; smaller ones are read at
  // once, where a hop to a worker would only add latency.
  std::shared_ptr<WorkerPool> replyWorkers;
  qint64 offThreadReplyBytes = kOffThreadReplyBytes;

  // The "content-type" header.
  std::optional<QString> contentType() const;
  void setContentType(const std::optional<QString>& contentType);

  // Base URL and path joined (one "/" between them), then the query string.
  QUrl uri() const;
  // "GET /api/v1/chats": the method and the path (its route when it has one) without query string, user info
  // or headers; safe to print.
  QString describe() const;

 private:
  friend class HttpClient;
  friend class RequestDispatcher;
  // Set by HttpClient::download: where a successful body is streamed instead of being kept in memory.
  std::shared_ptr<BodySink> downloadSink_;
};

}  // namespace halvoren::foundation
