// What every calendar change ends with, so that each open calendar view fetches again:
// - invalidateCalendarsAfterEventChange: after an event was created, updated, moved, copied or deleted: the
//   month, preview and upcoming families as a whole, the calendar list, and the events named (each one's
//   calendarEventProvider), so that a page showing one of them reads it again rather than keep its old copy;
// - invalidateCalendarOccurrences: after a per-calendar setting changed: the month and upcoming families.
//
//   co_await repository->deleteEvent(id, recurrenceId, scope);
//   invalidateCalendarsAfterEventChange(container, {eventId});
//
// UI thread only.
#pragma once

#include <QtCore/QtGlobal>

#include <initializer_list>

namespace halvoren::foundation {
class ProviderContainer;
class Ref;
}  // namespace halvoren::foundation

namespace halvoren {

void invalidateCalendarsAfterEventChange(foundation::ProviderContainer& container,
                                         std::initializer_list<qint64> eventIds = {});
void invalidateCalendarsAfterEventChange(const foundation::Ref& ref,
                                         std::initializer_list<qint64> eventIds = {});
void invalidateCalendarOccurrences(foundation::ProviderContainer& container);
void invalidateCalendarOccurrences(const foundation::Ref& ref);

}  // namespace halvoren
