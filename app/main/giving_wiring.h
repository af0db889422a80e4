// The wiring of giving into start-up: the donation sheet that the church page opens from its donation row.
//
//   for (auto& o : givingOverrides()) overrides.push_back(std::move(o));   // part of startUpOverrides
//
// Pure construction; the opener runs on the UI thread.
#pragma once

#include "foundation/di/provider_base.h"

#include <vector>

namespace halvoren {

std::vector<foundation::Override> givingOverrides();

}  // namespace halvoren
