// Where the rotation screens are reachable: registerDutyScreens gives the app's route table the rotation
// list ("/tasks/duty"), the form ("/tasks/duty/create", with a DutyDraft extra or none, and
// "/tasks/duty/:templateId/edit") and the card ("/tasks/duty/:templateId"), and names the DutyDraft extra
// type; dutyPaneRoutes opens the list, the card and the edit form inside the tasks detail pane, and
// withDutyPaneRoutes puts them before another pane table (the tasks feature's own).
//
//   registerDutyScreens(*registry);                                                      // start-up
//   PaneRouteList routes = withDutyPaneRoutes(tasksPaneRoutes(container), container);
//
// An id that is not a positive decimal integer builds no screen. UI thread only.
#pragma once

#include "app/core/navigation/panes/pane_route.h"
#include "foundation/di/run_once.h"

#include "foundation/di/provider_container.h"

namespace halvoren {

class AppScreenRegistry;

inline constexpr auto kDutyDraftExtraType = "DutyDraft";

HALVOREN_RUN_ONCE void registerDutyScreens(AppScreenRegistry& registry);
PaneRouteList dutyPaneRoutes(foundation::ProviderContainer& container);
// `routes` with the rotation rows in front of them.
PaneRouteList withDutyPaneRoutes(const PaneRouteList& routes, foundation::ProviderContainer& container);
// withDutyPaneRoutes of the tasks feature's own table.
PaneRouteList buildTasksPaneRoutesWithDuties(foundation::Ref& ref);

}  // namespace halvoren
