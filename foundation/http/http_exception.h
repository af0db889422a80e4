// HttpException: how a request through HttpClient fails.
//
// It carries a kind, the request options, the response when one arrived (a status outside 200–299 is
// badResponse with its response), the inner error that caused it (a transport error, a JSON parse error, an
// exception an interceptor chose to carry) and a message. Interceptors reject with new ones that wrap
// others as their inner error.
//
//   try { co_await client.fetch(options); }
//   catch (const HttpException& e) {
//     if (e.kind() == HttpErrorKind::badResponse && e.response()->statusCode == 404) { … }
//   }
//
// A value type; copies share the request options object. message() and toString() never contain header
// values or query strings.
#pragma once

#include "foundation/async/error.h"
#include "foundation/http/http_response.h"
#include "foundation/http/request_options.h"

#include <QtCore/QString>

#include <exception>
#include <memory>
#include <optional>

namespace halvoren::foundation {

enum class HttpErrorKind {
  connectionTimeout,
  sendTimeout,
  receiveTimeout,
  badCertificate,
  badResponse,
  cancel,
  connectionError,
  unknown,
};

// "connectionTimeout", "sendTimeout", … "unknown": the kind's name as diagnostics print it.
QString httpErrorKindName(HttpErrorKind kind);

class HttpException final : public Error {
 public:
  HttpException(HttpErrorKind kind, std::shared_ptr<RequestOptions> requestOptions,
                std::optional<HttpResponse> response = std::nullopt, std::exception_ptr error = nullptr,
                QString message = {});

  HttpErrorKind kind() const { return kind_; }
  const std::shared_ptr<RequestOptions>& requestOptions() const { return requestOptions_; }
  const std::optional<HttpResponse>& response() const { return response_; }
  // The error that caused this one, if any (may itself be an HttpException).
  std::exception_ptr error() const { return error_; }

  // "HttpException [badResponse]: GET /api/v1/chats: <message>".
  QString toString() const;

 private:
  HttpErrorKind kind_;
  std::shared_ptr<RequestOptions> requestOptions_;
  std::optional<HttpResponse> response_;
  std::exception_ptr error_;
};

}  // namespace halvoren::foundation
