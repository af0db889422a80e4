// Where the check-in desk is reachable: registerEventCheckInScreens gives the app's route table the builder
// of "/events/:eventId/checkin". An id segment that is not a decimal integer builds no screen.
//
//   registerEventCheckInScreens(*registry);                // start-up
//
// UI thread only.
#pragma once

namespace halvoren {

class AppScreenRegistry;

void registerEventCheckInScreens(AppScreenRegistry& registry);

}  // namespace halvoren
