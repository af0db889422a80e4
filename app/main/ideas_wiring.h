// The wiring of the idea board into start-up: the idea screens in the app's screen registry and the ideas pane
// route table (the hub's detail pane opens the board items, the ideas and the submit form inside itself).
//
//   registerIdeasScreens(*registry);                                       // buildAppScreenRegistry
//   for (auto& o : ideasOverrides()) overrides.push_back(std::move(o));    // part of startUpOverrides
//   registerIdeasHomePane(*panes);                                         // the home shell's panes
//
// Each screen folder contributes one registration line and one pane-route line here.
// Pure construction; the builders run on the UI thread.
#pragma once

#include "foundation/di/provider_base.h"
#include "foundation/di/run_once.h"

#include <vector>

namespace halvoren {

class AppScreenRegistry;

HALVOREN_RUN_ONCE void registerIdeasScreens(AppScreenRegistry& registry);

std::vector<foundation::Override> ideasOverrides();

}  // namespace halvoren
