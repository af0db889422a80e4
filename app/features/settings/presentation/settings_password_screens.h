// Where the password screens open: "/settings/security" (the security page) and "/settings/security/password"
// (the password wizard, in the PasswordWizardMode the route's extra carries, else to create), as screens of
// the app router and as pages of the settings pane on a wide layout.
//
//   registerSettingsPasswordScreens(*registry);                   // start-up, with the other features
//   appendSettingsPasswordPaneRoutes(*routes, container);         // the settings pane's table
//   adaptivePush(container, this, u"/settings/security/password"_s, PasswordWizardMode::change);
//
// UI thread only; the container outlives the screens.
#pragma once

#include "app/core/navigation/panes/pane_route.h"
#include "foundation/di/run_once.h"

#include "foundation/di/provider_container.h"

#include <vector>

namespace halvoren {

class AppScreenRegistry;

HALVOREN_RUN_ONCE void registerSettingsPasswordScreens(AppScreenRegistry& registry);
void appendSettingsPasswordPaneRoutes(std::vector<PaneRoute>& routes,
                                      foundation::ProviderContainer* container);

}  // namespace halvoren
