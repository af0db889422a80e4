// The wiring of a church's public page into start-up: the church screens in the app's screen registry (so
// that "/c/<slug>" and the links to it open the page), the church tab in the home shell's first slot, and the
// other features' screens the page opens (the church join sheet, the subscription banner card, giving's covenant
// section over the page's action row).
//
//   registerChurchScreens(*registry);                                      // buildAppScreenRegistry
//   for (auto& o : churchOverrides()) overrides.push_back(std::move(o));   // part of startUpOverrides
//   registerChurchHomePane(*panes);                                        // the home shell's panes
//
// Pure construction; the builders run on the UI thread.
#pragma once

#include "foundation/di/provider_base.h"
#include "foundation/di/run_once.h"

#include <vector>

namespace halvoren {

class AppScreenRegistry;

HALVOREN_RUN_ONCE void registerChurchScreens(AppScreenRegistry& registry);

std::vector<foundation::Override> churchOverrides();

}  // namespace halvoren
