// The check-in desk's part of the app's container: the event page's "Check-in" entry appears only for a
// member whose check-in context lets them check people in (staff and volunteers with a post).
//
//   for (auto& o : eventCheckInOverrides()) overrides.push_back(std::move(o));
//
// UI thread only.
#pragma once

#include "foundation/di/provider_container.h"

#include <vector>

namespace halvoren {

std::vector<foundation::Override> eventCheckInOverrides();

}  // namespace halvoren
