// The catalogue of the app's screens: every feature's screens registered in one AppScreenRegistry, which
// start-up hands to the route table through appScreenRegistryProvider.
//
//   appScreenRegistryProvider.overrideWithValue(std::shared_ptr<const
//   AppScreenRegistry>(buildAppScreenRegistry()))
//
// A row whose screen is not registered shows the router's error page. Built once at start; UI thread only.
#pragma once

#include "app/core/navigation/screens/app_screen_registry.h"

#include <memory>

namespace halvoren {

std::shared_ptr<AppScreenRegistry> buildAppScreenRegistry();

}  // namespace halvoren
