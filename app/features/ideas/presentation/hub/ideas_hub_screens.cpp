#include "app/features/ideas/presentation/hub/ideas_hub_screens.h"

#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/ideas/presentation/hub/ideas_master_detail_pane.h"

namespace halvoren {

using namespace Qt::StringLiterals;

void registerIdeasHubScreens(AppScreenRegistry& registry) {
  registry.add(u"/idea"_s, [](foundation::ProviderContainer& c, const foundation::RouteState&) -> QWidget* {
    return new IdeasHubRouteScreen(c);
  });
}

void appendIdeasHubPaneRoutes(std::vector<PaneRoute>&, foundation::ProviderContainer*) {}

}  // namespace halvoren
