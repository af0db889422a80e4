#include "app/features/calendar/data/calendar_request_failure.h"

#include "app/core/errors/envelope_readers.h"
#include "app/core/errors/failure_text.h"

#include <utility>

namespace halvoren {

namespace {

struct CodeReason {
  const char16_t* code;
  CalendarErrorReason reason;
};

constexpr CodeReason kCodeReasons[] = {
    {u"CALENDAR.MODULE_DISABLED", CalendarErrorReason::moduleDisabled},
    {u"CALENDAR.NOT_FOUND", CalendarErrorReason::notFound},
    {u"CALENDAR.RECURRENCE_INVALID", CalendarErrorReason::recurrenceInvalid},
    {u"CALENDAR.WINDOW_TOO_LARGE", CalendarErrorReason::windowTooLarge},
    {u"CALENDAR.FEED_LIMIT_REACHED", CalendarErrorReason::feedLimitReached},
};

CalendarErrorReason reasonByStatus(int status) {
  switch (status) {
    case 400:
      return CalendarErrorReason::validation;
    case 403:
      return CalendarErrorReason::forbidden;
    case 404:
      return CalendarErrorReason::notFound;
    case 429:
      return CalendarErrorReason::rateLimited;
    default:
      return CalendarErrorReason::unknown;
  }
}

}  // namespace

CalendarException mapCalendarRequestFailure(const foundation::HttpException& failure) {
  if (!failure.response()) {
    return CalendarException(CalendarErrorReason::unknown, noReplyMessage(unwrapInterceptorFailure(failure)),
                             failure);
  }
  const foundation::HttpResponse& reply = *failure.response();
  std::optional<QString> message = extractErrorMessage(reply);
  const int status = reply.statusCode.value_or(0);
  if (status == 401) return CalendarException(CalendarErrorReason::unauthorized, std::move(message), failure);
  if (const std::optional<QString> code = extractErrorCode(reply)) {
    for (const CodeReason& known : kCodeReasons) {
      if (*code == QStringView(known.code))
        return CalendarException(known.reason, std::move(message), failure);
    }
  }
  return CalendarException(reasonByStatus(status), std::move(message), failure);
}

}  // namespace halvoren
