// Where the song catalogue's stores meet start-up and sign-out: start-up keeps the song view settings and the
// lyrics editor's remembered forks in the key-value table (their providers default to memory), and sign-out
// forgets the online catalogues, the catalogue settings and the settings held in memory, so the next user
// starts from their own.
//
//   for (auto& o : songsDataOverrides()) overrides.push_back(std::move(o));   // start-up overrides
//   registerSongsDataResetSteps(registry);                                   // session reset steps
//
// UI thread only.
#pragma once

#include "foundation/di/provider_base.h"

#include <vector>

namespace halvoren {

class SessionResetRegistry;

std::vector<foundation::Override> songsDataOverrides();
void registerSongsDataResetSteps(SessionResetRegistry& registry);

}  // namespace halvoren
