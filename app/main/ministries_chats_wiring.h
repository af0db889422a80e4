// The wiring of the ministry screens into the chat feature: a ministry's chat opened from the ministry page
// opens in the chat screen, with what the ministry's chat row already knows of the chat filling its header
// until it loads.
//
//   for (auto& o : ministriesChatsOverrides()) overrides.push_back(std::move(o));   // start-up overrides
//
// Pure construction; the factories run on the UI thread.
#pragma once

#include "foundation/di/provider_base.h"

#include <vector>

namespace halvoren {

std::vector<foundation::Override> ministriesChatsOverrides();

}  // namespace halvoren
