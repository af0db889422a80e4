#include "app/features/events/presentation/checkin/event_check_in_overrides.h"

#include "app/features/events/application/checkin/event_check_in_context_provider.h"
#include "app/features/events/presentation/page/event_page_toolbar.h"

namespace halvoren {

std::vector<foundation::Override> eventCheckInOverrides() {
  std::vector<foundation::Override> overrides;
  overrides.push_back(
      eventCheckInAllowedProvider.overrideWith([](foundation::Ref& ref, const qint64& eventId) {
        return eventCheckInAllowed(ref.watch(eventCheckInContextProvider(eventId)));
      }));
  return overrides;
}

}  // namespace halvoren
