// Where the task screens are reachable: registerTaskScreens gives the app's route table the hub on the
// member's own tasks ("/tasks/my", the Mine segment first), the calendar ("/tasks/calendar"), a task's
// subtasks tree, participants and history ("/tasks/:taskId/subtasks", ".../participants", ".../activity") and
// its card ("/tasks/:taskId"); tasksPaneRoutes is the tasks feature's
// pane route table, which opens the same screens inside the detail pane of a two-pane layout. The table names
// the literal task locations ("/tasks/create", "/tasks/projects", "/tasks/duty", ...) before
// "/tasks/:taskId", so none of them is read as a task id; the rows of the screens it does not build here
// (the editor, projects, duties, scope and person lists) open on the main navigator until those folders
// fill them in.
//
//   registerTaskScreens(*registry);                                              // start-up
//   overrides.push_back(tasksPaneRoutesProvider.overrideWith(buildTasksPaneRoutes));
//
// A task id that is not a positive decimal integer builds no screen. UI thread only.
#pragma once

#include "app/core/navigation/panes/pane_route.h"
#include "foundation/di/run_once.h"

#include "foundation/di/provider_container.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

class AppScreenRegistry;

// The task id of a location's segment: digits only, above 0.
std::optional<qint64> parseTaskRouteId(const QString& segment);

HALVOREN_RUN_ONCE void registerTaskScreens(AppScreenRegistry& registry);
PaneRouteList tasksPaneRoutes(foundation::ProviderContainer& container);
PaneRouteList buildTasksPaneRoutes(foundation::Ref& ref);

}  // namespace halvoren
