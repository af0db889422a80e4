// The member fill screen's rows in the app's screen registry and the forms pane route table:
// "/forms/fill/:formId" opens FormFillScreen for that form. Inside a pane it has no close callback, so leaving
// it goes back within the pane. A segment that is not a whole number opens nothing in the pane (the location
// goes to the app's router, whose guard sends it home).
//
//   registerFormFillScreens(*registry);                   // start-up
//   appendFormFillPaneRoutes(routes, &container);          // the forms pane table
//
// UI thread only.
#pragma once

#include "app/core/navigation/panes/pane_route.h"
#include "foundation/di/run_once.h"

#include "foundation/di/provider_container.h"

#include <QtCore/QString>

#include <optional>
#include <vector>

namespace halvoren {

class AppScreenRegistry;

// The form id of a path segment: digits only, within 64 bits, above zero.
std::optional<qint64> formIdSegment(const QString& segment);

HALVOREN_RUN_ONCE void registerFormFillScreens(AppScreenRegistry& registry);
void appendFormFillPaneRoutes(std::vector<PaneRoute>& routes, foundation::ProviderContainer* container);

}  // namespace halvoren
