#include "app/features/events/domain/public_event_exception.h"

#include <utility>

namespace halvoren {

using namespace Qt::StringLiterals;

QString toString(PublicEventErrorReason reason) {
  switch (reason) {
    case PublicEventErrorReason::rateLimited:
      return u"PublicEventErrorReason.rateLimited"_s;
    case PublicEventErrorReason::eventNotFound:
      return u"PublicEventErrorReason.eventNotFound"_s;
    case PublicEventErrorReason::unknown:
      break;
  }
  return u"PublicEventErrorReason.unknown"_s;
}

PublicEventException::PublicEventException(PublicEventErrorReason reason, std::optional<QString> message,
                                           std::optional<std::chrono::seconds> retryAfter,
                                           std::optional<foundation::HttpException> cause)
    : Error(u"PublicEventException("_s + halvoren::toString(reason) + u"): "_s + message.value_or(QString())),
      reason_(reason),
      message_(std::move(message)),
      retryAfter_(retryAfter),
      cause_(std::move(cause)) {}

}  // namespace halvoren
