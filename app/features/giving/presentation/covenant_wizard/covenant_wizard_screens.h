// The covenant wizard in the app's screen registry: "/c/:slug/covenant" builds CovenantWizardScreen for the
// church's slug; a blank slug builds nothing (the router's error page).
//
//   registerCovenantWizardScreens(*registry);   // buildAppScreenRegistry, through the covenant wiring
//
// Pure construction; the builder runs on the UI thread.
#pragma once

#include "foundation/di/run_once.h"

namespace halvoren {

class AppScreenRegistry;

HALVOREN_RUN_ONCE void registerCovenantWizardScreens(AppScreenRegistry& registry);

}  // namespace halvoren
