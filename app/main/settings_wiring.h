// The settings area's wiring: its pane route table joined from the settings screens and the family's pages
// (with the router's builders for the rest), the workspace switcher of the Spaces row, and the sign-out that
// the onboarding's "Log out" shares with the settings list.
//
//   for (auto& o : settingsOverrides()) overrides.push_back(std::move(o));   // start-up
//
// Start-up only; UI thread.
#pragma once

#include "foundation/di/provider_container.h"

#include <vector>

namespace halvoren {

std::vector<foundation::Override> settingsOverrides();

}  // namespace halvoren
