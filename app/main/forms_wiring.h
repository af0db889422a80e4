// The wiring of the forms into start-up: the member and public fill screens in the app's screen registry, the
// forms pane route table (a form opened from another module's detail pane, or from the search, fills in
// inside that pane), the forms pane of the home shell and the sign-out's clean-up.
//
//   registerFormsScreens(*registry);                                       // buildAppScreenRegistry
//   for (auto& o : formsOverrides()) overrides.push_back(std::move(o));    // part of startUpOverrides
//   registerFormsHomePanes(*panes);                                        // the home shell's panes
//   registerFormsResetSteps(registry);                                     // the sign-out's clean-up
//
// Pure construction; the builders run on the UI thread.
#pragma once

#include "foundation/di/provider_base.h"
#include "foundation/di/run_once.h"

#include <vector>

namespace halvoren {

class AppScreenRegistry;
class HomePaneRegistry;
class SessionResetRegistry;

HALVOREN_RUN_ONCE void registerFormsScreens(AppScreenRegistry& registry);

std::vector<foundation::Override> formsOverrides();

void registerFormsHomePanes(HomePaneRegistry& registry);

// The next user starts with fresh forms repositories, not the previous user's.
void registerFormsResetSteps(SessionResetRegistry& registry);

}  // namespace halvoren
