// Where the idea form is reachable: "/idea/submit" in the app's route table, and the same location in the
// ideas pane table (the pane keys it "idea-submit-pane"); closing pops the nearest navigator or goes to
// "/idea".
//
//   registerIdeasSubmitScreens(*registry);                  // start-up
//   appendIdeasSubmitPaneRoutes(routes, &container);        // the ideas pane table
//
// UI thread only.
#pragma once

#include "app/core/navigation/panes/pane_route.h"
#include "foundation/di/run_once.h"

#include "foundation/di/provider_container.h"

#include <functional>
#include <vector>

class QWidget;

namespace halvoren {

class AppScreenRegistry;

HALVOREN_RUN_ONCE void registerIdeasSubmitScreens(AppScreenRegistry& registry);
void appendIdeasSubmitPaneRoutes(std::vector<PaneRoute>& routes, foundation::ProviderContainer* container);

}  // namespace halvoren
