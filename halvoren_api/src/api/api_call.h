// ApiCall: the one way every generated REST operation sends its request and reads its reply.
//
// A generated API class fills an ApiCall::Request (method, path with its segments already encoded, query in
// declared order, the Idempotency-Key header where the operation has one, its security declaration, the
// body's encoder) and returns ApiCall::run<Envelope>(client, request). run() then:
//   - composes the options on the client (base URL, base headers, time-outs) and records "secure";
//   - encodes the body; a failure is the client's HttpException of kind unknown and nothing is sent;
//   - sends through the client and its interceptors; their failures reach the caller unchanged;
//   - reads a non-empty reply through the type registry as the envelope's class, straight from the reply's
//     text (the request asks for ResponseType::jsonText; deserializeText); a failure is an HttpException of
//     kind unknown carrying the response, its body parsed (status and body stay readable).
//
//   return ApiCall::run<SendOtpApiResponse>(client_, ApiCall::Request{
//       .method = u"POST"_s, .path = u"/api/v1/auth/otp/send"_s, .security = ApiCall::Security::none,
//       .replyClass = "SendOtpApiResponse", .body = ApiCall::jsonBody(request)});
//
// UI thread only (the HTTP client's rule). run() takes everything by value, so the API object that called it
// may go away while the request runs.
#pragma once

#include "foundation/http/http_client.h"
#include "foundation/http/http_headers.h"
#include "foundation/http/query_parameters.h"
#include "foundation/json/json.h"
#include "foundation/time/date_time.h"
#include "halvoren_api/src/api/api_reply.h"
#include "halvoren_api/src/model/string_map.h"

#include "foundation/async/task.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <any>
#include <functional>
#include <memory>
#include <optional>

namespace halvoren::api {

class ApiCall {
 public:
  // The authentication schemes an operation declares; recorded in the request's "secure" entry, read by
  // nothing (the bearer token is attached by the app core's interceptor by its own rule).
  enum class Security {
    none,             // public: an empty list
    apiKeyAndBearer,  // protected: ApiKeyAuth, then BearerAuth
    bearer,           // BearerAuth alone
  };

  struct Request {
    QString method;
    QString path;
    // Set where the path carries a secret: the operation's path template, shown in its place in logs.
    QString route;
    Security security = Security::apiKeyAndBearer;
    const char* replyClass = nullptr;
    foundation::QueryParameters query;
    foundation::HttpHeaders headers;
    // The body's JSON, made when the request is sent so that a failure can be reported as the client's.
    std::function<foundation::Json()> body;
    // Whether the operation names the content type "application/json" for its body itself.
    bool jsonContentType = true;
  };

  // The reply with its envelope still untyped (the registry's result).
  struct RawReply {
    foundation::HttpResponse response;
    std::any envelope;  // empty when the body was null
  };

  // The "secure" entry: one map of text to text per declared scheme.
  using SecurityList = QList<StringMap<QString>>;
  static SecurityList securityList(Security security);

  template <typename Model>
  static std::function<foundation::Json()> jsonBody(Model model) {
    return [model = std::move(model)] { return model.toJson(); };
  }

  template <typename Enum>
  static QList<QString> wireTexts(const QList<Enum>& values) {
    QList<QString> texts;
    texts.reserve(values.size());
    for (Enum value : values) texts.append(toWire(value));
    return texts;
  }

  // An instant as a query value: its ISO 8601 text with a blank in place of the letter T, the form the
  // server reads in queries ("2025-06-01 09:00:00.000Z"; the client percent-encodes the blank).
  static QString queryInstant(const foundation::DateTime& value);

  static QCoro::Task<RawReply> exchange(std::shared_ptr<foundation::HttpClient> client, Request request);

  template <typename Envelope>
  static QCoro::Task<ApiReply<Envelope>> run(std::shared_ptr<foundation::HttpClient> client,
                                             Request request) {
    RawReply raw = co_await exchange(std::move(client), std::move(request));
    ApiReply<Envelope> reply;
    if (raw.envelope.has_value()) reply.data = std::any_cast<Envelope>(std::move(raw.envelope));
    foundation::HttpResponse& r = raw.response;
    reply.requestOptions = std::move(r.requestOptions);
    reply.statusCode = r.statusCode;
    reply.statusMessage = std::move(r.statusMessage);
    reply.headers = std::move(r.headers);
    reply.isRedirect = r.isRedirect;
    reply.redirects = std::move(r.redirects);
    reply.extra = std::move(r.extra);
    co_return reply;
  }
};

}  // namespace halvoren::api
