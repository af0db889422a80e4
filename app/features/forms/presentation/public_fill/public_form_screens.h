// The public form screen's row in the app's screen registry: "/c/:slug/forms/:formId" opens
// PublicFormFillScreen (the route's guard has already sent a form id that is not a number back to the page).
//
//   registerPublicFormScreens(*registry);   // start-up
//
// UI thread only.
#pragma once

namespace halvoren {

class AppScreenRegistry;

void registerPublicFormScreens(AppScreenRegistry& registry);

}  // namespace halvoren
