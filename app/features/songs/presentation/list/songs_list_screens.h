// Where the songs list is reachable: registerSongsListScreens gives the app's route table the builder of
// "/songs" (the catalogue on its own, active, without pane callbacks).
//
//   registerSongsListScreens(*registry);   // start-up, from the songs wiring
//
// UI thread only.
#pragma once

#include "foundation/di/run_once.h"

namespace halvoren {

class AppScreenRegistry;

HALVOREN_RUN_ONCE void registerSongsListScreens(AppScreenRegistry& registry);

}  // namespace halvoren
