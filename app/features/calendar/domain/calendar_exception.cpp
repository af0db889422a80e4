#include "app/features/calendar/domain/calendar_exception.h"

#include <utility>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QString reasonName(CalendarErrorReason reason) {
  switch (reason) {
    case CalendarErrorReason::unauthorized:
      return u"unauthorized"_s;
    case CalendarErrorReason::moduleDisabled:
      return u"moduleDisabled"_s;
    case CalendarErrorReason::notFound:
      return u"notFound"_s;
    case CalendarErrorReason::recurrenceInvalid:
      return u"recurrenceInvalid"_s;
    case CalendarErrorReason::windowTooLarge:
      return u"windowTooLarge"_s;
    case CalendarErrorReason::feedLimitReached:
      return u"feedLimitReached"_s;
    case CalendarErrorReason::validation:
      return u"validation"_s;
    case CalendarErrorReason::forbidden:
      return u"forbidden"_s;
    case CalendarErrorReason::rateLimited:
      return u"rateLimited"_s;
    case CalendarErrorReason::unknown:
      break;
  }
  return u"unknown"_s;
}

}  // namespace

QString toString(CalendarErrorReason reason) { return u"CalendarErrorReason."_s + reasonName(reason); }

CalendarException::CalendarException(CalendarErrorReason reason, std::optional<QString> message,
                                     std::optional<foundation::HttpException> cause)
    : Error(u"CalendarException("_s + halvoren::toString(reason) + u"): "_s + message.value_or(QString())),
      reason_(reason),
      message_(std::move(message)),
      cause_(std::move(cause)) {}

}  // namespace halvoren
