// Where the idea form is reachable: "/idea/submit" in the app's route table, and the same location in the
// ideas pane table. In the pane the form pops its own navigator when it closes; the ideas pane, which builds
// the form itself with the key "idea-submit-pane", passes its close action instead.
//
//   registerIdeasSubmitScreens(*registry);                  // start-up
//   appendIdeasSubmitPaneRoutes(routes, &container);        // the ideas pane table
//
// UI thread only.
#pragma once

#include "app/core/navigation/panes/pane_route.h"

#include "foundation/di/provider_container.h"

#include <functional>
#include <vector>

class QWidget;

namespace halvoren {

class AppScreenRegistry;

void registerIdeasSubmitScreens(AppScreenRegistry& registry);
void appendIdeasSubmitPaneRoutes(std::vector<PaneRoute>& routes, foundation::ProviderContainer* container);

// The form for the ideas pane's detail slot, keyed "idea-submit-pane", closing through `onClose`.
QWidget* makeIdeaSubmitPane(foundation::ProviderContainer& container, std::function<void()> onClose);

}  // namespace halvoren
