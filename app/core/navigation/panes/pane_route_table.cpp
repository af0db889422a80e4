#include "app/core/navigation/panes/pane_route_table.h"

#include "foundation/di/ref.h"

namespace halvoren {

PaneRouteList noPaneRoutes(foundation::Ref&) { return std::make_shared<const std::vector<PaneRoute>>(); }

PaneRouteList joinPaneRoutes(foundation::Ref& ref) {
  auto routes = std::make_shared<std::vector<PaneRoute>>();
  for (const auto* table : {&settingsPaneRoutesProvider, &chatPaneRoutesProvider, &contactsPaneRoutesProvider,
                            &groupsPaneRoutesProvider, &ministriesPaneRoutesProvider, &ideaPaneRoutesProvider,
                            &calendarPaneRoutesProvider, &eventsPaneRoutesProvider, &songsPaneRoutesProvider,
                            &tasksPaneRoutesProvider, &formsPaneRoutesProvider}) {
    const PaneRouteList part = ref.read(*table);
    if (part) routes->insert(routes->end(), part->begin(), part->end());
  }
  return routes;
}

const foundation::Provider<PaneRouteList> settingsPaneRoutesProvider =
    foundation::Provider<PaneRouteList>::keepAlive(QStringLiteral("settingsPaneRoutesProvider"),
                                                   &noPaneRoutes);

const foundation::Provider<PaneRouteList> chatPaneRoutesProvider =
    foundation::Provider<PaneRouteList>::keepAlive(QStringLiteral("chatPaneRoutesProvider"), &noPaneRoutes);

const foundation::Provider<PaneRouteList> contactsPaneRoutesProvider =
    foundation::Provider<PaneRouteList>::keepAlive(QStringLiteral("contactsPaneRoutesProvider"),
                                                   &noPaneRoutes);

const foundation::Provider<PaneRouteList> groupsPaneRoutesProvider =
    foundation::Provider<PaneRouteList>::keepAlive(QStringLiteral("groupsPaneRoutesProvider"), &noPaneRoutes);

const foundation::Provider<PaneRouteList> ministriesPaneRoutesProvider =
    foundation::Provider<PaneRouteList>::keepAlive(QStringLiteral("ministriesPaneRoutesProvider"),
                                                   &noPaneRoutes);

const foundation::Provider<PaneRouteList> ideaPaneRoutesProvider =
    foundation::Provider<PaneRouteList>::keepAlive(QStringLiteral("ideaPaneRoutesProvider"), &noPaneRoutes);

const foundation::Provider<PaneRouteList> calendarPaneRoutesProvider =
    foundation::Provider<PaneRouteList>::keepAlive(QStringLiteral("calendarPaneRoutesProvider"),
                                                   &noPaneRoutes);

const foundation::Provider<PaneRouteList> eventsPaneRoutesProvider =
    foundation::Provider<PaneRouteList>::keepAlive(QStringLiteral("eventsPaneRoutesProvider"), &noPaneRoutes);

const foundation::Provider<PaneRouteList> songsPaneRoutesProvider =
    foundation::Provider<PaneRouteList>::keepAlive(QStringLiteral("songsPaneRoutesProvider"), &noPaneRoutes);

const foundation::Provider<PaneRouteList> tasksPaneRoutesProvider =
    foundation::Provider<PaneRouteList>::keepAlive(QStringLiteral("tasksPaneRoutesProvider"), &noPaneRoutes);

const foundation::Provider<PaneRouteList> formsPaneRoutesProvider =
    foundation::Provider<PaneRouteList>::keepAlive(QStringLiteral("formsPaneRoutesProvider"), &noPaneRoutes);

const foundation::Provider<PaneRouteList> paneRoutesProvider =
    foundation::Provider<PaneRouteList>::keepAlive(QStringLiteral("paneRoutesProvider"), &joinPaneRoutes);

}  // namespace halvoren
