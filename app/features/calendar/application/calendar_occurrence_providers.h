// The occurrences of the calendar views, merged over the visible calendars with the show-all choice watched
// (changing it, or the session, fetches again):
// - monthOccurrencesProvider(month): the month grid's six weeks around the month of that instant
//   (monthOccurrencesWindow), one request;
// - upcomingPreviewProvider(day): the 30 days after that day (upcomingPreviewWindow), one request.
//
//   scope_.watch(monthOccurrencesProvider(DateTime::local(2026, 3, 1)), [this](const auto& v) { show(v); });
//
// Keys are instants: equal only as the same instant with the same UTC flag. While the session is not
// Authenticated each gives an empty list without a request. A failed request is its CalendarException.
// Whole families are invalidated after every calendar change (calendar_invalidation.h). Auto-dispose; UI
// thread only.
#pragma once

#include "app/features/calendar/domain/calendar_occurrence.h"

#include "foundation/di/family.h"
#include "foundation/di/future_provider.h"
#include "foundation/time/date_time.h"

#include <QtCore/QList>

namespace halvoren {

using MonthOccurrencesFamily = foundation::FutureFamily<QList<CalendarOccurrence>, foundation::DateTime>;
using UpcomingPreviewFamily = foundation::FutureFamily<QList<CalendarOccurrence>, foundation::DateTime>;

extern const MonthOccurrencesFamily monthOccurrencesProvider;
extern const UpcomingPreviewFamily upcomingPreviewProvider;

}  // namespace halvoren
