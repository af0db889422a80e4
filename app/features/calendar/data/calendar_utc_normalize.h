// The event requests as they are sent: every date-time in UTC. The event form builds its requests in local
// time; the repository applies these just before a request is encoded, so nothing else converts.
//
//   api::CreateCalendarEventRequest sent = utcNormalizeCreate(request);   // startsAt, endsAt, recurrenceId,
//                                                                          // registrationDeadline, exdates,
//                                                                          // recurrence.until
//
// A value already in UTC stays the same instant; absent values stay absent. Pure; any thread.
#pragma once

#include "halvoren_api/model/calendars_models.h"

#include <optional>

namespace halvoren {

api::CreateCalendarEventRequest utcNormalizeCreate(api::CreateCalendarEventRequest request);
api::UpdateCalendarEventRequest utcNormalizeUpdate(api::UpdateCalendarEventRequest request);
// The recurrence with `until` in UTC; unchanged when it has no `until` or it is UTC already.
std::optional<api::CalendarEventRecurrence> utcNormalizeRecurrence(
    std::optional<api::CalendarEventRecurrence> recurrence);

}  // namespace halvoren
