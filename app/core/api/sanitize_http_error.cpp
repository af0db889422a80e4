#include "app/core/api/sanitize_http_error.h"

namespace halvoren {

foundation::HttpException sanitizeHttpError(const foundation::HttpException& error) {
  static const QString authorization = QStringLiteral("Authorization");
  // Also without a reply: a connection failure's request would otherwise keep the token inside every error
  // (a rate-limit cause, say) that stores it.
  if (error.requestOptions()) error.requestOptions()->headers.remove(authorization);
  if (!error.response()) return error;

  foundation::HttpResponse reply = *error.response();
  reply.headers.remove(authorization);
  return foundation::HttpException(error.kind(), error.requestOptions(), std::move(reply), error.error(),
                                   error.message());
}

}  // namespace halvoren
