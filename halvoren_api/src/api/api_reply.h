// ApiReply<Envelope>: what every REST operation completes with: the decoded envelope and the reply's details.
//
// `data` is absent when the reply's body was empty (null); everything else is copied from the HTTP client's
// response, so callers can read the status code, headers and request options.
//
//   ApiReply<SendOtpApiResponse> reply = co_await AuthApi(client).sendOtp(request);
//   if (!reply.data) …;                       // an empty body is no failure; the caller decides
//   reply.data->data.method;                  // the envelope's payload
//
// A value type; copies share the request options object.
#pragma once

#include "foundation/http/extra_map.h"
#include "foundation/http/http_headers.h"
#include "foundation/http/http_response.h"
#include "foundation/http/request_options.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren::api {

template <typename Envelope>
struct ApiReply {
  std::optional<Envelope> data;
  std::shared_ptr<foundation::RequestOptions> requestOptions;
  std::optional<int> statusCode;
  QString statusMessage;
  foundation::HttpHeaders headers;
  bool isRedirect = false;
  QList<foundation::RedirectRecord> redirects;
  foundation::ExtraMap extra;
};

}  // namespace halvoren::api
