// The group page's tasks section: the tasks feature's section, handed to the groups feature through
// scopeTasksSectionBuilderProvider.
//
//   for (auto& o : groupsDetailOverrides()) overrides.push_back(std::move(o));
//
// Pure construction; the builder runs on the UI thread.
#pragma once

#include "foundation/di/provider_base.h"

#include <vector>

namespace halvoren {

std::vector<foundation::Override> groupsDetailOverrides();

}  // namespace halvoren
