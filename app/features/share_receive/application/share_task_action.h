// Whether the share dispatcher offers "Create a task": only when the user's membership in the active
// workspace is known, the user is no guest there, and the tasks module is available in it.
//
//   bool offered = ref.watch(shareTaskActionVisibleProvider);
//
// Auto-dispose; UI thread only.
#pragma once

#include "foundation/di/provider.h"

namespace halvoren {

extern const foundation::Provider<bool> shareTaskActionVisibleProvider;

}  // namespace halvoren
