#include "app/features/events/key_event/key_event_overrides.h"

namespace halvoren {

std::vector<foundation::Override> eventsKeyEventOverrides() { return {}; }

}  // namespace halvoren
