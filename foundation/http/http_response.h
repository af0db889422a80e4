// HttpResponse: what a request completed with: decoded data, status, headers, redirects and the request.
//
// Interceptors receive it in their response step and may complete a request with one of their own.
//
//   auto response = co_await client.fetch(options);
//   if (response.statusCode == 200 && !response.data.isNull()) { … }
//   auto requestId = response.headers.value(u"x-request-id"_s);
//
// A value type; copies share the request options object.
#pragma once

#include "foundation/http/extra_map.h"
#include "foundation/http/http_headers.h"
#include "foundation/http/request_options.h"
#include "foundation/http/response_data.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <memory>
#include <optional>

namespace halvoren::foundation {

// One redirect the client followed: the status that asked for it, the method of the next request, and where
// it went.
struct RedirectRecord {
  int statusCode = 0;
  QString method;
  QUrl location;
  bool operator==(const RedirectRecord&) const = default;
};

struct HttpResponse {
  ResponseData data;
  std::shared_ptr<RequestOptions> requestOptions;
  // None only for a response built without a status (an interceptor's own).
  std::optional<int> statusCode;
  QString statusMessage;
  HttpHeaders headers;
  bool isRedirect = false;
  QList<RedirectRecord> redirects;
  ExtraMap extra;
  // The size of the body as it was received (before decoding).
  qint64 bodyBytes = 0;
};

}  // namespace halvoren::foundation
