#include "app/core/navigation/panes/pane_route_table.h"

#include "foundation/di/ref.h"

namespace halvoren {

PaneRouteList noPaneRoutes(foundation::Ref&) { return std::make_shared<const std::vector<PaneRoute>>(); }

PaneRouteList joinPaneRoutes(foundation::Ref& ref) {
  auto routes = std::make_shared<std::vector<PaneRoute>>();
  for (const auto* table : {&settingsPaneRoutesProvider, &chatPaneRoutesProvider, &contactsPaneRoutesProvider,
                            &groupsPaneRoutesProvider, &ministriesPaneRoutesProvider, &ideaPaneRoutesProvider,
                            &calendarPaneRoutesProvider, &eventsPaneRoutesProvider, &tasksPaneRoutesProvider,
                            &formsPaneRoutesProvider}) {
    const PaneRouteList part = ref.read(*table);
    if (part) routes->insert(routes->end(), part->begin(), part->end());
  }
  return routes;
}

}  // namespace halvoren
