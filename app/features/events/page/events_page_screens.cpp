#include "app/features/events/page/events_page_screens.h"

#include "app/core/navigation/screens/app_screen_registry.h"

namespace halvoren {

void registerEventsPageScreens(AppScreenRegistry& registry) { (void)registry; }

void appendEventsPagePaneRoutes(std::vector<PaneRoute>& routes, foundation::ProviderContainer* container) {
  (void)routes;
  (void)container;
}

}  // namespace halvoren
