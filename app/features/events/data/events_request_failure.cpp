#include "app/features/events/data/events_request_failure.h"

#include "app/core/errors/envelope_readers.h"
#include "app/core/errors/failure_text.h"
#include "app/core/errors/whole_seconds.h"

#include <utility>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

struct CodeReason {
  const char16_t* code;
  EventsErrorReason reason;
};

constexpr CodeReason kCodeReasons[] = {
    {u"EVENTS.MODULE_DISABLED", EventsErrorReason::moduleDisabled},
    {u"EVENTS.NOT_FOUND", EventsErrorReason::notFound},
    {u"EVENTS.NOT_A_PARTICIPANT", EventsErrorReason::notAParticipant},
    {u"EVENTS.REGISTRATION_NOT_REQUIRED", EventsErrorReason::registrationNotRequired},
    {u"EVENTS.REGISTRATION_CLOSED", EventsErrorReason::registrationClosed},
    {u"EVENTS.SESSION_FULL", EventsErrorReason::sessionFull},
    {u"EVENTS.REGISTRATION_NOT_FOUND", EventsErrorReason::registrationNotFound},
    {u"EVENTS.PARTICIPANT_NOT_FOUND", EventsErrorReason::notAParticipantOfEvent},
    {u"EVENTS.BADGE_UNKNOWN", EventsErrorReason::badgeUnknown},
    {u"EVENTS.NOT_A_VOLUNTEER", EventsErrorReason::notAVolunteer},
    {u"EVENTS.SCAN_SCOPE_FORBIDDEN", EventsErrorReason::scanScopeForbidden},
    {u"EVENTS.SCAN_RATE_LIMIT", EventsErrorReason::scanRateLimit},
    {u"EVENTS.CHECK_IN_REVOKE_FORBIDDEN", EventsErrorReason::checkInRevokeForbidden},
    {u"EVENTS.CHECK_IN_NOT_FOUND", EventsErrorReason::checkInNotFound},
};

constexpr std::chrono::seconds kDefaultScanRetry{60};

EventsErrorReason reasonOf(int status, const std::optional<QString>& code) {
  if (status == 401) return EventsErrorReason::unauthorized;
  if (code) {
    for (const CodeReason& known : kCodeReasons)
      if (*code == QStringView(known.code)) return known.reason;
  }
  if (status == 403) return EventsErrorReason::forbidden;
  if (status == 404) return EventsErrorReason::notFound;
  return EventsErrorReason::unknown;
}

}  // namespace

EventsException mapEventsHttpException(const foundation::HttpException& failure) {
  if (!failure.response()) {
    return EventsException(EventsErrorReason::unknown, noReplyMessage(unwrapInterceptorFailure(failure)),
                           failure);
  }
  const foundation::HttpResponse& reply = *failure.response();
  const EventsErrorReason reason = reasonOf(reply.statusCode.value_or(0), extractErrorCode(reply));
  std::optional<std::chrono::seconds> retryAfter;
  std::optional<QString> payloadKind;
  if (reason == EventsErrorReason::scanRateLimit) {
    const std::optional<qint64> seconds = parseWholeSeconds(reply.headers.value(u"retry-after"_s));
    retryAfter = seconds ? std::chrono::seconds(*seconds) : kDefaultScanRetry;
    payloadKind = extractErrorPayloadKind(reply);
  }
  return EventsException(reason, extractErrorMessage(reply), failure, retryAfter, std::move(payloadKind));
}

}  // namespace halvoren
