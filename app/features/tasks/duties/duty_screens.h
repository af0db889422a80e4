// Where the rotation screens are reachable: registerDutyScreens gives the app's route table the rotation
// list ("/tasks/duty"), the form ("/tasks/duty/create", with a DutyDraft extra or none, and
// "/tasks/duty/:templateId/edit") and the card ("/tasks/duty/:templateId"), and names the DutyDraft extra
// type; dutyPaneRoutes opens the list, the card and the edit form inside the tasks detail pane, and
// buildTasksPaneRoutesWithDuties puts them before the tasks feature's own pane table.
//
//   registerDutyScreens(*registry);                                                      // start-up
//   overrides.push_back(tasksPaneRoutesProvider.overrideWith(buildTasksPaneRoutesWithDuties));
//
// An id that is not a positive decimal integer builds no screen. UI thread only.
#pragma once

#include "app/core/navigation/panes/pane_route.h"

#include "foundation/di/provider_container.h"

namespace halvoren {

class AppScreenRegistry;

inline constexpr auto kDutyDraftExtraType = "DutyDraft";

void registerDutyScreens(AppScreenRegistry& registry);
PaneRouteList dutyPaneRoutes(foundation::ProviderContainer& container);
PaneRouteList buildTasksPaneRoutesWithDuties(foundation::Ref& ref);

}  // namespace halvoren
