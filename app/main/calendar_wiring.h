// The wiring of the calendar into start-up: the calendar screens in the app's screen registry and the calendar
// pane route table, built from the routes each calendar screen folder contributes.
//
//   registerCalendarScreens(*registry);                                      // buildAppScreenRegistry
//   for (auto& o : calendarOverrides()) overrides.push_back(std::move(o));   // part of startUpOverrides
//
// Pure construction; the builders run on the UI thread.
#pragma once

#include "foundation/di/provider_base.h"
#include "foundation/di/run_once.h"

#include <vector>

namespace halvoren {

class AppScreenRegistry;

HALVOREN_RUN_ONCE void registerCalendarScreens(AppScreenRegistry& registry);

std::vector<foundation::Override> calendarOverrides();

}  // namespace halvoren
