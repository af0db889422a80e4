// The key event's answers to the seams of the global redirect: the id of the active key event and the ids
// of the key events the member went home from, read from the events module's own key event providers.
//
//   for (auto& o : eventsKeyEventOverrides()) overrides.push_back(std::move(o));   // start-up
//
// UI thread only.
#pragma once

#include "foundation/di/provider_base.h"

#include <vector>

namespace halvoren {

std::vector<foundation::Override> eventsKeyEventOverrides();

}  // namespace halvoren
