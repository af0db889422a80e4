// The account settings' screens in the router and the settings pane: "/settings/devices" (the Devices
// section), "/settings/subscription" and "/settings/delete-account"; and the links these screens open.
//
//   registerSettingsAccountScreens(*registry);                            // start-up, with the other features
//   appendSettingsAccountPaneRoutes(routes, &container);                  // the settings pane's table
//   QWidget* devices = buildSettingsDevicesSectionScreen(container, [pane] { pane->clearSection(); });
//
// The Devices section as a route has no onClose (its back is popOrHome). UI thread only; the container
// outlives the screens.
#pragma once

#include "app/core/navigation/panes/pane_route.h"
#include "app/core/utils/external_links.h"
#include "foundation/di/provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/di/run_once.h"

#include <QtCore/QUrl>

#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace halvoren {

class AppScreenRegistry;

HALVOREN_RUN_ONCE void registerSettingsAccountScreens(AppScreenRegistry& registry);
void appendSettingsAccountPaneRoutes(std::vector<PaneRoute>& routes,
                                     foundation::ProviderContainer* container);
QWidget* buildSettingsDevicesSectionScreen(foundation::ProviderContainer& container,
                                           std::function<void()> onClose);

// How the account screens open pages outside the client: the external links (http and https only for links
// from the server, see openSubscriptionLink) and the product's web origin. Tests override it with a fake
// launcher.
struct SettingsAccountLinks {
  std::shared_ptr<ExternalLinks> links;
  QUrl webOrigin;
};
extern const foundation::Provider<SettingsAccountLinks> settingsAccountLinksProvider;

}  // namespace halvoren
