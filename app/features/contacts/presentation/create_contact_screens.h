// Where the contact forms open: "/contacts/create" (a new contact) and "/contacts/edit" with the Contact as the
// extra, as screens of the app router and as pages of the contacts pane on a wide layout. An edit location
// without a Contact builds nothing (the route table sends it home).
//
//   registerContactFormScreens(*registry);                 // start-up, with the other features
//   appendContactFormPaneRoutes(*routes, container);       // inside buildContactsPaneRoutes
//
// UI thread only; the container outlives the screens.
#pragma once

#include "app/core/navigation/panes/pane_route.h"
#include "foundation/di/run_once.h"

#include "foundation/di/provider_container.h"

#include <vector>

namespace halvoren {

class AppScreenRegistry;

HALVOREN_RUN_ONCE void registerContactFormScreens(AppScreenRegistry& registry);
void appendContactFormPaneRoutes(std::vector<PaneRoute>& routes, foundation::ProviderContainer* container);

}  // namespace halvoren
