#include "app/main/ministries_wiring.h"

#include "app/core/navigation/panes/pane_route_table.h"
#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/core/offline/list_sync_status.h"
#include "app/features/home/application/home_shell_sources.h"
#include "app/features/ministries/application/ministries_list_controller.h"
#include "app/features/ministries/presentation/chats/ministries_chats_screens.h"
#include "app/features/ministries/presentation/detail/ministries_detail_screens.h"
#include "app/features/ministries/presentation/form/ministries_form_screens.h"
#include "app/features/ministries/presentation/module/ministries_pane_routes.h"

namespace halvoren {

void registerMinistriesScreens(AppScreenRegistry& registry) {
  // The list and the module have no location of their own: the home shell shows them.
  registerMinistriesDetailScreens(registry);
  registerMinistriesFormScreens(registry);
  registerMinistriesChatsScreens(registry);
}

std::vector<foundation::Override> ministriesOverrides() {
  std::vector<foundation::Override> overrides;
  overrides.push_back(ministriesPaneRoutesProvider.overrideWith([](foundation::Ref& ref) -> PaneRouteList {
    // Each screen folder adds its pane routes; the table puts them in order.
    foundation::ProviderContainer* container = &ref.container();
    std::vector<PaneRoute> contributed;
    appendMinistriesDetailPaneRoutes(contributed, container);
    appendMinistriesFormPaneRoutes(contributed, container);
    appendMinistriesChatsPaneRoutes(contributed, container);
    return orderMinistriesPaneRoutes(contributed);
  }));
  // The count's first load ends with the ministries list's first sync.
  overrides.push_back(homeMinistriesBadgeCountProvider.overrideWith([](foundation::Ref& ref) {
    return HomeBadgeCount{ref.watch(ministriesBadgeCountProvider),
                          ref.watch(listSyncStatusProvider(QString::fromUtf16(kMinistriesListKey))).synced};
  }));
  return overrides;
}

}  // namespace halvoren
