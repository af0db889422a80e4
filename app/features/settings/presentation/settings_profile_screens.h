// Where the own-profile screens of settings open: "/settings/profile" (the profile as others see it),
// "/settings/edit" (photo, names, birth date), "/settings/bio" (the about text) and "/settings/username", as
// screens of the app router and as pages of the settings pane; the profile is also the pane's my-profile
// section.
//
//   registerSettingsProfileScreens(*registry);                     // start-up, with the other features
//   appendSettingsProfilePaneRoutes(routes, container);            // the settings pane's table
//   QWidget* root = buildSettingsMyProfileSectionScreen(container, [pane] { pane->close(); });
//
// UI thread only; the container outlives the screens.
#pragma once

#include "app/core/navigation/panes/pane_route.h"
#include "foundation/di/run_once.h"

#include "foundation/di/provider_container.h"

#include <functional>
#include <vector>

class QWidget;

namespace halvoren {

class AppScreenRegistry;

HALVOREN_RUN_ONCE void registerSettingsProfileScreens(AppScreenRegistry& registry);
void appendSettingsProfilePaneRoutes(std::vector<PaneRoute>& routes,
                                     foundation::ProviderContainer* container);
// The my-profile section; its back runs `onClose` (without one it goes back as a route does).
QWidget* buildSettingsMyProfileSectionScreen(foundation::ProviderContainer& container,
                                             std::function<void()> onClose);

}  // namespace halvoren
