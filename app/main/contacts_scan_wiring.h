// The scan screens' ways into the chat feature: the chat a scan join or connect ended in opens as a chat
// thread, and the personal chat with a person who shares a workspace with the user is found or created
// through the chat repository (a chat refusal becomes "none", which the screen shows as its banner). The
// scanned user sheet is not wired here yet: scannedUserSheetOpenerProvider stays empty until that sheet exists.
//
//   for (auto& o : contactsScanOverrides()) overrides.push_back(std::move(o));   // from contactsOverrides()
//
// Pure construction; the factories run on the UI thread.
#pragma once

#include "foundation/di/provider_base.h"

#include <vector>

namespace halvoren {

std::vector<foundation::Override> contactsScanOverrides();

}  // namespace halvoren
