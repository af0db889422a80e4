#include "app/features/calendar/application/calendar_invalidation.h"

#include "app/features/calendar/application/calendar_occurrence_providers.h"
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
void invalidateAfterEventChangeOn(Target& target) {
  invalidateOccurrencesOn(target);
  target.invalidate(upcomingPreviewProvider);
  target.invalidate(calendarsControllerProvider);
}

}  // namespace

void invalidateCalendarsAfterEventChange(foundation::ProviderContainer& container) {
  invalidateAfterEventChangeOn(container);
}

void invalidateCalendarsAfterEventChange(const foundation::Ref& ref) { invalidateAfterEventChangeOn(ref); }

void invalidateCalendarOccurrences(foundation::ProviderContainer& container) {
  invalidateOccurrencesOn(container);
}

void invalidateCalendarOccurrences(const foundation::Ref& ref) { invalidateOccurrencesOn(ref); }

}  // namespace halvoren
