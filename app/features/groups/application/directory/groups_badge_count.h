// groupsBadgeCountProvider: the live count on the small-groups tile of the home shell's module grid: the
// number of groups in the last value of the groups list, 0 while the list has none.
//
//   overrides.push_back(homeGroupsBadgeCountProvider.overrideWith(
//       [](foundation::Ref& ref) { return ref.watch(groupsBadgeCountProvider); }));
//
// Auto-dispose; UI thread only.
#pragma once

#include "foundation/di/provider.h"

namespace halvoren {

extern const foundation::Provider<int> groupsBadgeCountProvider;

}  // namespace halvoren
