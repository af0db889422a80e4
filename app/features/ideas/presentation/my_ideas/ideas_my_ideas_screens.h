// Where a submission of the user's is reachable: registerIdeasMyIdeasScreens gives the app's route table the
// builder of "/idea/:ideaId" (the submission from an Idea extra, else read by id) and the extra type "Idea";
// appendIdeasMyIdeasPaneRoutes contributes the same location to the ideas pane table.
//
//   registerIdeasMyIdeasScreens(*registry);                    // start-up
//   appendIdeasMyIdeasPaneRoutes(routes, &container);          // the ideas pane table
//
// An id segment that is not a whole number builds no screen. UI thread only.
#pragma once

#include "app/core/navigation/panes/pane_route.h"
#include "foundation/di/run_once.h"

#include "foundation/di/provider_container.h"

#include <vector>

namespace halvoren {

class AppScreenRegistry;

HALVOREN_RUN_ONCE void registerIdeasMyIdeasScreens(AppScreenRegistry& registry);
void appendIdeasMyIdeasPaneRoutes(std::vector<PaneRoute>& routes, foundation::ProviderContainer* container);

}  // namespace halvoren
