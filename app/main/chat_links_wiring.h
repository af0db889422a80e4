// Where the chat areas built beside the chat list reach it: the list follows the selected folder, the archive
// refreshes it after an unarchive and the look-ups read its loaded rows, and a chat created or joined from
// the management screens makes it refresh.
//
//   for (auto& o : chatLinksOverrides()) overrides.push_back(std::move(o));   // part of the start-up
//   overrides
//
// UI thread only.
#pragma once

#include "foundation/di/provider_base.h"

#include <vector>

namespace halvoren {

std::vector<foundation::Override> chatLinksOverrides();

}  // namespace halvoren
