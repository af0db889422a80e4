// The wiring of an event's sessions, the member's badge and the calendar feed into start-up: their screens
// and pane routes, the file preview of a session's material, the byte-size texts of the materials, and the
// event page's "Add to calendar".
//
//   registerEventsSessionAreaScreens(registry);                                  // from registerEventsScreens
//   appendEventsSessionAreaPaneRoutes(routes, container);                        // the events pane table
//   for (auto& o : eventsSessionAreaOverrides()) overrides.push_back(std::move(o));
//
// Pure construction; the builders run on the UI thread.
#pragma once

#include "app/core/navigation/panes/pane_route.h"
#include "foundation/di/run_once.h"

#include "foundation/di/provider_base.h"
#include "foundation/di/provider_container.h"

#include <vector>

namespace halvoren {

class AppScreenRegistry;

HALVOREN_RUN_ONCE void registerEventsSessionAreaScreens(AppScreenRegistry& registry);
void appendEventsSessionAreaPaneRoutes(std::vector<PaneRoute>& routes,
                                       foundation::ProviderContainer* container);
std::vector<foundation::Override> eventsSessionAreaOverrides();

}  // namespace halvoren
