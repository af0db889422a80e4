// Where the lyrics editor is reachable: "/songs/edit?slug=…" on the app's router (its page's pop veto asks
// before unsaved changes go) and inside the songs pane's detail.
//
//   registerSongsEditorScreens(*registry);              // start-up
//   appendSongsEditorPaneRoutes(routes, &container);    // the songs pane table
//
// UI thread only.
#pragma once

#include "app/core/navigation/panes/pane_route.h"
#include "foundation/di/run_once.h"

#include "foundation/di/provider_container.h"

#include <vector>

namespace halvoren {

class AppScreenRegistry;

HALVOREN_RUN_ONCE void registerSongsEditorScreens(AppScreenRegistry& registry);
void appendSongsEditorPaneRoutes(std::vector<PaneRoute>& routes, foundation::ProviderContainer* container);

}  // namespace halvoren
