// mapCalendarRequestFailure: the CalendarException a failed calendar request stands for.
//
//   catch (const foundation::HttpException& e) { failure = e; }  …  throw mapCalendarRequestFailure(*failure);
//
// No reply at all gives `unknown` with the HTTP client's own message. Otherwise status 401 first
// (`unauthorized`), then the reply's error code ("CALENDAR.MODULE_DISABLED", "CALENDAR.NOT_FOUND",
// "CALENDAR.RECURRENCE_INVALID", "CALENDAR.WINDOW_TOO_LARGE", "CALENDAR.FEED_LIMIT_REACHED"), then the status
// 400, 403, 404 or 429; anything else is `unknown`. The message is then the reply's error message (absent
// without one). The failure is kept as the cause. Never throws. Pure; any thread.
#pragma once

#include "app/features/calendar/domain/calendar_exception.h"

#include "foundation/http/http_exception.h"

namespace halvoren {

CalendarException mapCalendarRequestFailure(const foundation::HttpException& failure);

}  // namespace halvoren
