// The splash's row of the route table: "/splash" shows SplashScreen with its 4.8 s animation.
//
//   AppScreenRegistry registry;
//   registerSplashScreens(registry);
//
// Start-up calls it once while building the registry.
#pragma once

#include "foundation/di/run_once.h"

#include <chrono>

namespace halvoren {

class AppScreenRegistry;

inline constexpr std::chrono::milliseconds kSplashDuration{4800};

HALVOREN_RUN_ONCE void registerSplashScreens(AppScreenRegistry& registry);

}  // namespace halvoren
