// The wiring of the groups screens into the chat feature: a group's chat (from the group page) and the chat a
// message to a group's leaders landed in open in the chat screen, with what the groups screens already know
// of the chat filling its header until it loads.
//
//   for (auto& o : groupsChatsOverrides()) overrides.push_back(std::move(o));   // start-up overrides
//
// Pure construction; the factories run on the UI thread.
#pragma once

#include "foundation/di/provider_base.h"

#include <vector>

namespace halvoren {

std::vector<foundation::Override> groupsChatsOverrides();

}  // namespace halvoren
