// Where the check-in desk is reachable: registerEventCheckInScreens gives the app's route table the builder
// of "/events/:eventId/checkin". An id segment that is not a decimal integer builds no screen.
//
//   registerEventCheckInScreens(*registry);                // start-up
//
// UI thread only.
#pragma once

#include "foundation/di/run_once.h"

namespace halvoren {

class AppScreenRegistry;

HALVOREN_RUN_ONCE void registerEventCheckInScreens(AppScreenRegistry& registry);

}  // namespace halvoren
