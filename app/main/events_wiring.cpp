#include "app/main/events_wiring.h"

#include "app/core/navigation/global_redirect_inputs.h"
#include "app/core/navigation/panes/pane_route_table.h"
#include "app/core/navigation/screens/app_screen_registry.h"

#include <memory>
#include "app/features/events/key_event/key_event_overrides.h"
#include "app/features/events/module/events_module_screens.h"
#include "app/features/events/page/events_page_screens.h"

namespace halvoren {

void registerEventsScreens(AppScreenRegistry& registry) {
  // The module has no location of its own: the home shell shows it. Each screen folder registers its own.
  registerEventsPageScreens(registry);
  registerEventsModuleScreens(registry);
}

std::vector<foundation::Override> eventsOverrides() {
  std::vector<foundation::Override> overrides;
  overrides.push_back(eventsPaneRoutesProvider.overrideWith([](foundation::Ref& ref) -> PaneRouteList {
    foundation::ProviderContainer* container = &ref.container();
    std::vector<PaneRoute> contributed;
    appendEventsPagePaneRoutes(contributed, container);
    appendEventsModulePaneRoutes(contributed, container);
    return std::make_shared<const std::vector<PaneRoute>>(std::move(contributed));
  }));
  for (auto& keyEvent : eventsKeyEventOverrides()) overrides.push_back(std::move(keyEvent));
  return overrides;
}

}  // namespace halvoren
