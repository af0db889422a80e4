// Where a card of the idea board is reachable: registerIdeasBoardItemScreens gives the app's route table the
// builder of "/idea/board/:itemId" (the card from a BoardItem extra, else read by id) and the extra type
// "BoardItem"; appendIdeasBoardItemPaneRoutes contributes the same location to the ideas pane table.
//
//   registerIdeasBoardItemScreens(*registry);                  // start-up
//   appendIdeasBoardItemPaneRoutes(routes, &container);        // the ideas pane table
//
// An id segment that is not a whole number builds no screen. UI thread only.
#pragma once

#include "app/core/navigation/panes/pane_route.h"
#include "foundation/di/run_once.h"

#include "foundation/di/provider_container.h"

#include <vector>

namespace halvoren {

class AppScreenRegistry;

HALVOREN_RUN_ONCE void registerIdeasBoardItemScreens(AppScreenRegistry& registry);
void appendIdeasBoardItemPaneRoutes(std::vector<PaneRoute>& routes, foundation::ProviderContainer* container);

}  // namespace halvoren
