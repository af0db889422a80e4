#include "app/main/ideas_wiring.h"

#include "app/core/navigation/panes/pane_route_table.h"
#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/ideas/presentation/board_item/ideas_board_item_screens.h"
#include "app/features/ideas/presentation/hub/ideas_hub_screens.h"
#include "app/features/ideas/presentation/hub/ideas_pane_routes.h"
#include "app/features/ideas/presentation/my_ideas/ideas_my_ideas_screens.h"
#include "app/features/ideas/presentation/submit/ideas_submit_screens.h"

namespace halvoren {

void registerIdeasScreens(AppScreenRegistry& registry) {
  registerIdeasHubScreens(registry);
  registerIdeasBoardItemScreens(registry);
  registerIdeasMyIdeasScreens(registry);
  registerIdeasSubmitScreens(registry);
}

std::vector<foundation::Override> ideasOverrides() {
  std::vector<foundation::Override> overrides;
  overrides.push_back(ideaPaneRoutesProvider.overrideWith([](foundation::Ref& ref) -> PaneRouteList {
    // Each screen folder adds its pane routes; the table puts them in order ("/idea/submit" first).
    foundation::ProviderContainer* container = &ref.container();
    std::vector<PaneRoute> contributed;
    appendIdeasHubPaneRoutes(contributed, container);
    appendIdeasBoardItemPaneRoutes(contributed, container);
    appendIdeasMyIdeasPaneRoutes(contributed, container);
    appendIdeasSubmitPaneRoutes(contributed, container);
    return orderIdeasPaneRoutes(contributed);
  }));
  return overrides;
}

}  // namespace halvoren
