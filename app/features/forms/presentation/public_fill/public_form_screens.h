// The public form screen's row in the app's screen registry: "/c/:slug/forms/:formId" opens
// PublicFormFillScreen (the route's guard has already sent a form id that is not a number back to the page).
//
//   registerPublicFormScreens(*registry);   // start-up
//
// UI thread only.
#pragma once

#include "foundation/di/run_once.h"

namespace halvoren {

class AppScreenRegistry;

HALVOREN_RUN_ONCE void registerPublicFormScreens(AppScreenRegistry& registry);

}  // namespace halvoren
