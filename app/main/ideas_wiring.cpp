#include "app/main/ideas_wiring.h"

#include "app/core/navigation/panes/pane_route_table.h"
#include "app/core/navigation/screens/app_screen_registry.h"

#include <memory>

namespace halvoren {

void registerIdeasScreens(AppScreenRegistry& registry) {
  // One line per screen folder (hub, board item, my ideas, submit).
  (void)registry;
}

std::vector<foundation::Override> ideasOverrides() {
  std::vector<foundation::Override> overrides;
  overrides.push_back(ideaPaneRoutesProvider.overrideWith([](foundation::Ref& ref) -> PaneRouteList {
    // Each screen folder adds its pane routes; literal patterns ("/idea/submit", "/idea/board/:itemId") are
    // contributed before "/idea/:ideaId" so that they win.
    foundation::ProviderContainer* container = &ref.container();
    (void)container;
    std::vector<PaneRoute> contributed;
    return std::make_shared<const std::vector<PaneRoute>>(std::move(contributed));
  }));
  return overrides;
}

}  // namespace halvoren
