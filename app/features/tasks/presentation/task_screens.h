// Where the task screens are reachable: registerTaskScreens gives the app's route table the task card for
// "/tasks/:taskId"; tasksPaneRoutes is the tasks feature's pane route table, which opens the card inside
// the detail pane of a two-pane layout. The table names the literal task locations ("/tasks/create",
// "/tasks/calendar", "/tasks/projects", "/tasks/duty", ...) before "/tasks/:taskId", so none of them is
// read as a task id; their screens are not built here, so they open on the main navigator.
//
//   registerTaskScreens(*registry);                                              // start-up
//   overrides.push_back(tasksPaneRoutesProvider.overrideWith(buildTasksPaneRoutes));
//
// A task id that is not a positive decimal integer builds no screen. UI thread only.
#pragma once

#include "app/core/navigation/panes/pane_route.h"

#include "foundation/di/provider_container.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

class AppScreenRegistry;

// The task id of a location's segment: digits only, above 0.
std::optional<qint64> parseTaskRouteId(const QString& segment);

void registerTaskScreens(AppScreenRegistry& registry);
PaneRouteList tasksPaneRoutes(foundation::ProviderContainer& container);
PaneRouteList buildTasksPaneRoutes(foundation::Ref& ref);

}  // namespace halvoren
