// The settings pane's route table: which settings locations open inside the settings detail pane, in a fixed
// order. The screens come from the pane routes the settings screens contribute and, for a location none
// contributes, from the builder that the app router has registered for the same pattern, so that a location
// opens the same screen in the pane and on the router.
//
//   std::vector<PaneRoute> contributed;
//   appendSettingsShellPaneRoutes(contributed, &container);
//   appendFamilyPaneRoutes(contributed, &container);
//   PaneRouteList table = orderSettingsPaneRoutes(contributed, container.read(appScreenRegistryProvider), &container);
//
// A pattern with neither is left out (the location then opens on the router); a contributed pattern the order
// does not list throws (requirePaneRoutesListed). Built once at start-up; UI
// thread only.
#pragma once

#include "app/core/navigation/panes/pane_route.h"

#include "foundation/di/provider_container.h"

#include <QtCore/QStringList>

#include <memory>
#include <vector>

namespace halvoren {

class AppScreenRegistry;

// The patterns of the table, in its order.
const QStringList& settingsPanePatterns();

PaneRouteList orderSettingsPaneRoutes(const std::vector<PaneRoute>& contributed,
                                      std::shared_ptr<const AppScreenRegistry> registry,
                                      foundation::ProviderContainer* container);

}  // namespace halvoren
