#include "app/core/errors/failure_text.h"

namespace halvoren {

bool failedWithoutReply(const std::optional<foundation::HttpException>& cause) {
  if (!cause || cause->response()) return false;
  // A cancelled request is the client's own decision, not a lost connection.
  return cause->kind() != foundation::HttpErrorKind::cancel;
}

QString failureText(const std::optional<foundation::HttpException>& cause,
                    const std::optional<QString>& serverMessage, const QString& connection,
                    const QString& fallback) {
  if (serverMessage && !serverMessage->trimmed().isEmpty()) return *serverMessage;
  if (failedWithoutReply(cause)) return connection;
  return fallback;
}

std::optional<QString> noReplyMessage(const InterceptorFailure& failure) {
  const std::optional<QString>& kept = failure.wrapperMessage;
  if (kept && !kept->trimmed().isEmpty()) return kept;
  return std::nullopt;
}

}  // namespace halvoren
