// The wiring of the events feature into start-up: the event screens in the app's screen registry, the events
// pane route table, and the key event that the global redirect and the church tab read.
//
//   registerEventsScreens(*registry);                                      // buildAppScreenRegistry
//   for (auto& o : eventsOverrides()) overrides.push_back(std::move(o));   // part of startUpOverrides
//
// Pure construction; the builders run on the UI thread.
#pragma once

#include "foundation/di/provider_base.h"
#include "foundation/di/run_once.h"

#include <vector>

namespace halvoren {

class AppScreenRegistry;

HALVOREN_RUN_ONCE void registerEventsScreens(AppScreenRegistry& registry);

std::vector<foundation::Override> eventsOverrides();

}  // namespace halvoren
