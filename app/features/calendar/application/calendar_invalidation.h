// What every calendar change ends with, so that each open calendar view fetches again:
// - invalidateCalendarsAfterEventChange: after an event was created, updated or deleted: the month, preview
//   and upcoming families as a whole, and the calendar list;
// - invalidateCalendarOccurrences: after a per-calendar setting changed: the month and upcoming families.
//
//   co_await repository->deleteEvent(id, recurrenceId, scope);
//   invalidateCalendarsAfterEventChange(container);
//
// UI thread only.
#pragma once

namespace halvoren::foundation {
class ProviderContainer;
class Ref;
}  // namespace halvoren::foundation

namespace halvoren {

void invalidateCalendarsAfterEventChange(foundation::ProviderContainer& container);
void invalidateCalendarsAfterEventChange(const foundation::Ref& ref);
void invalidateCalendarOccurrences(foundation::ProviderContainer& container);
void invalidateCalendarOccurrences(const foundation::Ref& ref);

}  // namespace halvoren
