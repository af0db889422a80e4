#include "app/features/calendar/application/calendar_invalidation.h"

#include "app/features/calendar/application/calendar_occurrence_providers.h"
#include "app/features/calendar/application/calendar_providers.h"
#include "app/features/calendar/application/calendars_controller.h"
#include "app/features/calendar/application/upcoming_occurrences_controller.h"

#include "foundation/di/provider_container.h"
#include "foundation/di/ref.h"

namespace halvoren {

namespace {

template <typename Target>
void invalidateOccurrencesOn(Target& target) {
  target.invalidate(monthOccurrencesProvider);
  target.invalidate(upcomingOccurrencesControllerProvider);
}

template <typename Target>
void invalidateAfterEventChangeOn(Target& target, std::initializer_list<qint64> eventIds) {
  invalidateOccurrencesOn(target);
  target.invalidate(upcomingPreviewProvider);
  target.invalidate(calendarsControllerProvider);
  for (const qint64 id : eventIds) {
    if (id > 0) target.invalidate(calendarEventProvider(id));
  }
}

}  // namespace

void invalidateCalendarsAfterEventChange(foundation::ProviderContainer& container,
                                         std::initializer_list<qint64> eventIds) {
  invalidateAfterEventChangeOn(container, eventIds);
}

void invalidateCalendarsAfterEventChange(const foundation::Ref& ref, std::initializer_list<qint64> eventIds) {
  invalidateAfterEventChangeOn(ref, eventIds);
}

void invalidateCalendarOccurrences(foundation::ProviderContainer& container) {
  invalidateOccurrencesOn(container);
}

void invalidateCalendarOccurrences(const foundation::Ref& ref) { invalidateOccurrencesOn(ref); }

}  // namespace halvoren
