#include "app/features/events/domain/events_exception.h"

#include <utility>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QString reasonName(EventsErrorReason reason) {
  switch (reason) {
    case EventsErrorReason::unknown:
      break;
    case EventsErrorReason::unauthorized:
      return u"unauthorized"_s;
    case EventsErrorReason::moduleDisabled:
      return u"moduleDisabled"_s;
    case EventsErrorReason::notFound:
      return u"notFound"_s;
    case EventsErrorReason::notAParticipant:
      return u"notAParticipant"_s;
    case EventsErrorReason::registrationNotRequired:
      return u"registrationNotRequired"_s;
    case EventsErrorReason::registrationClosed:
      return u"registrationClosed"_s;
    case EventsErrorReason::sessionFull:
      return u"sessionFull"_s;
    case EventsErrorReason::registrationNotFound:
      return u"registrationNotFound"_s;
    case EventsErrorReason::notAParticipantOfEvent:
      return u"notAParticipantOfEvent"_s;
    case EventsErrorReason::badgeUnknown:
      return u"badgeUnknown"_s;
    case EventsErrorReason::notAVolunteer:
      return u"notAVolunteer"_s;
    case EventsErrorReason::scanScopeForbidden:
      return u"scanScopeForbidden"_s;
    case EventsErrorReason::scanRateLimit:
      return u"scanRateLimit"_s;
    case EventsErrorReason::checkInRevokeForbidden:
      return u"checkInRevokeForbidden"_s;
    case EventsErrorReason::checkInNotFound:
      return u"checkInNotFound"_s;
    case EventsErrorReason::forbidden:
      return u"forbidden"_s;
  }
  return u"unknown"_s;
}

}  // namespace

QString toString(EventsErrorReason reason) { return u"EventsErrorReason."_s + reasonName(reason); }

EventsException::EventsException(EventsErrorReason reason, std::optional<QString> message,
                                 std::optional<foundation::HttpException> cause,
                                 std::optional<std::chrono::seconds> retryAfter,
                                 std::optional<QString> payloadKind)
    : Error(u"EventsException("_s + halvoren::toString(reason) + u"): "_s + message.value_or(QString())),
      reason_(reason),
      message_(std::move(message)),
      cause_(std::move(cause)),
      retryAfter_(retryAfter),
      payloadKind_(std::move(payloadKind)) {}

}  // namespace halvoren
