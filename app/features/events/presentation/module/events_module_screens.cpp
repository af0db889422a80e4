#include "app/features/events/presentation/module/events_module_screens.h"

#include "app/core/navigation/screens/app_screen_registry.h"

namespace halvoren {

void registerEventsModuleScreens(AppScreenRegistry& registry) { (void)registry; }

void appendEventsModulePaneRoutes(std::vector<PaneRoute>& routes, foundation::ProviderContainer* container) {
  (void)routes;
  (void)container;
}

}  // namespace halvoren
