#include "app/main/songs_wiring.h"

#include "app/core/navigation/panes/pane_route_table.h"
#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/home/application/home_pane_registry.h"

#include <memory>

namespace halvoren {

void registerSongsScreens(AppScreenRegistry& registry) {
  // The songs screen folders register their locations here as they arrive.
  (void)registry;
}

std::vector<foundation::Override> songsOverrides() {
  std::vector<foundation::Override> overrides;
  overrides.push_back(songsPaneRoutesProvider.overrideWith([](foundation::Ref& ref) -> PaneRouteList {
    // Each screen folder adds its pane routes.
    foundation::ProviderContainer* container = &ref.container();
    (void)container;
    auto contributed = std::make_shared<std::vector<PaneRoute>>();
    return contributed;
  }));
  return overrides;
}

void registerSongsHomePanes(HomePaneRegistry& registry) { (void)registry; }

}  // namespace halvoren
