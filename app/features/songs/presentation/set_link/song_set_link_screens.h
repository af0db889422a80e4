// Where a shared song set link is reachable: the builder of "/c/:slug/sets/:setId" in the app's route table
// (the route's own guard sends a set id below 1 to the church page; this builder refuses it as well).
//
//   registerSongSetLinkScreens(*registry);     // start-up
//   router->go(AppRoutes::churchSongSetPath(u"grace"_s, 12));
//
// UI thread only.
#pragma once

#include "foundation/di/run_once.h"

namespace halvoren {

class AppScreenRegistry;

HALVOREN_RUN_ONCE void registerSongSetLinkScreens(AppScreenRegistry& registry);

}  // namespace halvoren
