// The covenant wizard in the app's screen registry: "/c/:slug/covenant" builds CovenantWizardScreen for the
// church's slug; a blank slug builds nothing (the router's error page).
//
//   registerCovenantWizardScreens(*registry);   // buildAppScreenRegistry, through the covenant wiring
//
// Pure construction; the builder runs on the UI thread.
#pragma once

namespace halvoren {

class AppScreenRegistry;

void registerCovenantWizardScreens(AppScreenRegistry& registry);

}  // namespace halvoren
