#include "app/core/errors/rate_limit_exception.h"

#include <chrono>

namespace halvoren {

namespace {

using namespace Qt::StringLiterals;

QString rateLimitText(const std::optional<foundation::Duration>& retryAfter,
                      const std::optional<QString>& message) {
  QString text = u"RateLimitException: "_s + message.value_or(u"rate limit exceeded"_s);
  if (retryAfter) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(*retryAfter).count();
    text += u" (retry after "_s + QString::number(seconds) + u"s)"_s;
  }
  return text;
}

}  // namespace

RateLimitException::RateLimitException(std::optional<foundation::Duration> retryAfter,
                                       std::optional<QString> message, foundation::HttpException cause)
    : Error(rateLimitText(retryAfter, message)),
      retryAfter_(retryAfter),
      serverMessage_(std::move(message)),
      cause_(std::move(cause)) {}

}  // namespace halvoren
