// Where a church's visit and course pages are reachable: registerChurchVisitScreens gives the app's route
// table the builders of "/c/:slug/visit" (VisitChurchScreen) and "/c/:slug/course" (CourseDetailScreen, from
// the route's CourseDetailArgs extra), and names that extra type for the course row's guard. Both live on the
// main router only.
//
//   registerChurchVisitScreens(*registry);   // start-up
//
// UI thread only.
#pragma once

#include "foundation/di/run_once.h"

namespace halvoren {

class AppScreenRegistry;

HALVOREN_RUN_ONCE void registerChurchVisitScreens(AppScreenRegistry& registry);

}  // namespace halvoren
