// Where the privacy screens open: "/settings/privacy", "/settings/blocked-users" and
// "/settings/process-notifications", as screens of the app router and as pages of the settings pane on a
// wide layout; and the two of them that are sections of the settings pane, built with the pane's close action.
//
//   registerSettingsPrivacyScreens(*registry);                         // start-up, with the other features
//   appendSettingsPrivacyPaneRoutes(*routes, container);                // the settings pane's table
//   QWidget* detail = buildSettingsPrivacySectionScreen(container, [pane] { pane->clearSelection(); });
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

HALVOREN_RUN_ONCE void registerSettingsPrivacyScreens(AppScreenRegistry& registry);
void appendSettingsPrivacyPaneRoutes(std::vector<PaneRoute>& routes,
                                     foundation::ProviderContainer* container);

QWidget* buildSettingsPrivacySectionScreen(foundation::ProviderContainer& container,
                                           std::function<void()> onClose);
QWidget* buildSettingsBlockedUsersSectionScreen(foundation::ProviderContainer& container,
                                                std::function<void()> onClose);

}  // namespace halvoren
