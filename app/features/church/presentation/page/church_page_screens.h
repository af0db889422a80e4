// Where a church's page is reachable: registerChurchPageScreens gives the app's route table the builder of
// "/c/:slug" (ChurchVitrineScreen, with the join sheet opening by itself for "?join=1"), so that deep links to a
// church open it, of "/c/:slug/join" (ChurchJoinScreen) and of "/h/:handle" (HandleResolverScreen);
// registerChurchHomePane (church_tab_view.h) puts the church tab in the home shell.
//
//   registerChurchPageScreens(*registry);   // start-up
//
// UI thread only.
#pragma once

#include "foundation/di/run_once.h"

namespace halvoren {

class AppScreenRegistry;

HALVOREN_RUN_ONCE void registerChurchPageScreens(AppScreenRegistry& registry);

}  // namespace halvoren
