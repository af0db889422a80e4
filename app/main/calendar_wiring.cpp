#include "app/main/calendar_wiring.h"

#include "app/core/navigation/panes/pane_route_table.h"
#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/calendar/presentation/detail/calendar_detail_screens.h"
#include "app/features/calendar/presentation/form/calendar_form_screens.h"
#include "app/features/calendar/presentation/module/calendar_pane_routes.h"
#include "app/features/calendar/presentation/sync/calendar_sync_screens.h"

namespace halvoren {

void registerCalendarScreens(AppScreenRegistry& registry) {
  // The module has no location of its own: the home shell shows it. Each screen folder registers its own.
  registerCalendarDetailScreens(registry);
  registerCalendarFormScreens(registry);
  registerCalendarSyncScreens(registry);
}

std::vector<foundation::Override> calendarOverrides() {
  std::vector<foundation::Override> overrides;
  overrides.push_back(calendarPaneRoutesProvider.overrideWith([](foundation::Ref& ref) -> PaneRouteList {
    // Each screen folder adds its pane routes; the table puts them in order.
    foundation::ProviderContainer* container = &ref.container();
    std::vector<PaneRoute> contributed;
    appendCalendarDetailPaneRoutes(contributed, container);
    appendCalendarFormPaneRoutes(contributed, container);
    appendCalendarSyncPaneRoutes(contributed, container);
    return orderCalendarPaneRoutes(contributed);
  }));
  return overrides;
}

}  // namespace halvoren
