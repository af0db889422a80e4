// The wiring of the covenant wizard into start-up: its screen in the app's screen registry (so that
// "/c/<slug>/covenant", from the church page's covenant row or a notification, opens it) and the church
// page's action row that its campaign list shows each campaign in.
//
//   registerCovenantScreens(*registry);                                      // buildAppScreenRegistry
//   for (auto& o : covenantOverrides()) overrides.push_back(std::move(o));   // part of startUpOverrides
//
// Pure construction; the builders run on the UI thread.
#pragma once

#include "foundation/di/provider_base.h"
#include "foundation/di/run_once.h"

#include <vector>

namespace halvoren {

class AppScreenRegistry;

HALVOREN_RUN_ONCE void registerCovenantScreens(AppScreenRegistry& registry);

std::vector<foundation::Override> covenantOverrides();

}  // namespace halvoren
