// RequestDispatcher: the last step of a request: sends it through the transport, follows redirects, decodes
// the body and rejects statuses outside 200–299. HttpClient runs it between the request and response steps
// of its interceptors.
//
// Redirects are followed for GET and HEAD (301, 302, 303, 307, 308) and for POST answered 303 (as a GET
// without body), at most five times, never from https to http. A hop to another origin (scheme, host or
// port) drops "Authorization" and "Cookie": credentials meant for one host never reach another. The request's
// origin-bound headers (RequestOptions::originBoundHeaders) go on no hop, the first one included, whose
// origin is not one of its trusted origins.
//
//   HttpResponse r = co_await RequestDispatcher::dispatch(transport, options);
//
// A request whose method or header names are not HTTP tokens, or whose header values hold a line break or
// NUL, is not sent: it fails with kind unknown (a value must never be able to add headers of its own).
//
// UI thread only. Failures are HttpExceptions: the transport's kind without a response; badResponse with
// the response; unknown with the response when a JSON reply does not parse (its data is then the raw text).
#pragma once

#include "foundation/http/http_exception.h"
#include "foundation/http/http_response.h"
#include "foundation/http/http_transport.h"
#include "foundation/http/request_options.h"

#include "foundation/async/task.h"

#include <memory>
#include <optional>

namespace halvoren::foundation {

class RequestDispatcher {
 public:
  static constexpr int kMaxRedirects = 5;

  static QCoro::Task<HttpResponse> dispatch(std::shared_ptr<HttpTransport> transport,
                                            std::shared_ptr<RequestOptions> options);

  // The next hop when `reply` to `hop` is a redirect the client follows; none otherwise.
  static std::optional<TransportRequest> followRedirect(const TransportRequest& hop,
                                                        const TransportResponse& reply, int redirectsSoFar);

 private:
  static TransportRequest firstHop(const RequestOptions& options);
  static QCoro::Task<ResponseData> decodeBody(std::shared_ptr<RequestOptions> options, QByteArray body,
                                              std::optional<QString> contentType, int statusCode);
  static HttpResponse toResponse(const std::shared_ptr<RequestOptions>& options, TransportResponse reply,
                                 QList<RedirectRecord> redirects, ResponseData data);
};

// `failure` as an HttpException about `options`: itself when it is one; a TransportError keeps its kind;
// anything else becomes kind unknown with the failure as inner error.
HttpException toHttpException(std::exception_ptr failure, const std::shared_ptr<RequestOptions>& options);

}  // namespace halvoren::foundation
