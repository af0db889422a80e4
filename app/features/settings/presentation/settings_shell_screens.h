// Where the settings list's own screens open: "/settings/language", "/settings/appearance" and
// "/settings/updates", as screens of the app router (the sections without onClose: their back pops or goes
// home) and as pages of the settings pane on a wide layout; and the two sections' pane roots.
//
//   registerSettingsShellScreens(*registry);                   // start-up, with the other features
//   appendSettingsShellPaneRoutes(routes, &container);         // the settings pane's table
//   QWidget* root = buildSettingsLanguageSectionScreen(container, [pane] { pane->clear(); });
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

HALVOREN_RUN_ONCE void registerSettingsShellScreens(AppScreenRegistry& registry);
void appendSettingsShellPaneRoutes(std::vector<PaneRoute>& routes, foundation::ProviderContainer* container);

QWidget* buildSettingsAppearanceSectionScreen(foundation::ProviderContainer& container,
                                              std::function<void()> onClose);
QWidget* buildSettingsLanguageSectionScreen(foundation::ProviderContainer& container,
                                            std::function<void()> onClose);

}  // namespace halvoren
