// The wiring of the songs into start-up: the songs screens in the app's screen registry, the songs pane route
// table (what opens inside the songs pane's detail) and the songs pane of the home shell.
//
//   registerSongsScreens(*registry);                                       // buildAppScreenRegistry
//   for (auto& o : songsOverrides()) overrides.push_back(std::move(o));    // part of startUpOverrides
//   registerSongsHomePanes(*panes);                                        // the home shell's panes
//   registerSongsResetSteps(registry);                                     // the sign-out's clean-up
//
// Each screen folder contributes one registration line and one pane-route line here.
// Pure construction; the builders run on the UI thread.
#pragma once

#include "foundation/di/provider_base.h"
#include "foundation/di/run_once.h"

#include <vector>

namespace halvoren {

class AppScreenRegistry;
class HomePaneRegistry;
class SessionResetRegistry;

HALVOREN_RUN_ONCE void registerSongsScreens(AppScreenRegistry& registry);

std::vector<foundation::Override> songsOverrides();

void registerSongsHomePanes(HomePaneRegistry& registry);

// The next user starts with the list's filters at their defaults, not the previous user's.
void registerSongsResetSteps(SessionResetRegistry& registry);

}  // namespace halvoren
