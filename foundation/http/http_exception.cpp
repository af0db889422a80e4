#include "foundation/http/http_exception.h"

namespace halvoren::foundation {

QString httpErrorKindName(HttpErrorKind kind) {
  switch (kind) {
    case HttpErrorKind::connectionTimeout:
      return QStringLiteral("connectionTimeout");
    case HttpErrorKind::sendTimeout:
      return QStringLiteral("sendTimeout");
    case HttpErrorKind::receiveTimeout:
      return QStringLiteral("receiveTimeout");
    case HttpErrorKind::badCertificate:
      return QStringLiteral("badCertificate");
    case HttpErrorKind::badResponse:
      return QStringLiteral("badResponse");
    case HttpErrorKind::cancel:
      return QStringLiteral("cancel");
    case HttpErrorKind::connectionError:
      return QStringLiteral("connectionError");
    case HttpErrorKind::unknown:
      return QStringLiteral("unknown");
  }
  return QStringLiteral("unknown");
}

HttpException::HttpException(HttpErrorKind kind, std::shared_ptr<RequestOptions> requestOptions,
                             std::optional<HttpResponse> response, std::exception_ptr error, QString message)
    : Error(std::move(message)),
      kind_(kind),
      requestOptions_(std::move(requestOptions)),
      response_(std::move(response)),
      error_(std::move(error)) {}

QString HttpException::toString() const {
  QString text = QStringLiteral("HttpException [") + httpErrorKindName(kind_) + QStringLiteral("]");
  if (requestOptions_) text += QStringLiteral(": ") + requestOptions_->describe();
  if (!message().isEmpty()) text += QStringLiteral(": ") + message();
  return text;
}

}  // namespace halvoren::foundation
