// The onboarding's rows of the route table: "/onboarding/invitations", "/onboarding/path" (the query
// "registered" equal to "1" marks the first visit after registration), "/onboarding/find-church" and
// "/onboarding/create-space-info".
//
//   registerOnboardingScreens(registry);
//
// Start-up calls it once while building the registry.
#pragma once

#include "foundation/di/run_once.h"

namespace halvoren {

class AppScreenRegistry;

HALVOREN_RUN_ONCE void registerOnboardingScreens(AppScreenRegistry& registry);

}  // namespace halvoren
