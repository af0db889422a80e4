// The pane route table: which locations open inside a master-detail pane, as one table per feature, joined in
// a fixed order: settings, chats, contacts, groups, ministries, ideas, calendar, events, tasks, forms. The
// order of the tables, and of the entries within each, decides which entry wins when several match.
//
// Each feature registers its table by overriding its provider when the app's container is made:
//
//   ProviderContainer container({
//       groupsPaneRoutesProvider.overrideWithValue(groupsPaneRoutes()),   // "/groups/create" before
//       "/groups/:groupId"
//   });
//   QWidget* screen = buildPaneRoute(*container.read(paneRoutesProvider), location, extra);
//
// The tables are empty until their features provide them. Built once, at first use, and kept. UI thread only.
#pragma once

#include "app/core/navigation/panes/pane_route.h"

#include "foundation/di/provider.h"

namespace halvoren {

// An empty table, the default of every feature table.
PaneRouteList noPaneRoutes(foundation::Ref& ref);

inline const auto settingsPaneRoutesProvider = foundation::Provider<PaneRouteList>::keepAlive(
    QStringLiteral("settingsPaneRoutesProvider"), &noPaneRoutes);
inline const auto chatPaneRoutesProvider =
    foundation::Provider<PaneRouteList>::keepAlive(QStringLiteral("chatPaneRoutesProvider"), &noPaneRoutes);
inline const auto contactsPaneRoutesProvider = foundation::Provider<PaneRouteList>::keepAlive(
    QStringLiteral("contactsPaneRoutesProvider"), &noPaneRoutes);
inline const auto groupsPaneRoutesProvider =
    foundation::Provider<PaneRouteList>::keepAlive(QStringLiteral("groupsPaneRoutesProvider"), &noPaneRoutes);
inline const auto ministriesPaneRoutesProvider = foundation::Provider<PaneRouteList>::keepAlive(
    QStringLiteral("ministriesPaneRoutesProvider"), &noPaneRoutes);
inline const auto ideaPaneRoutesProvider =
    foundation::Provider<PaneRouteList>::keepAlive(QStringLiteral("ideaPaneRoutesProvider"), &noPaneRoutes);
inline const auto calendarPaneRoutesProvider = foundation::Provider<PaneRouteList>::keepAlive(
    QStringLiteral("calendarPaneRoutesProvider"), &noPaneRoutes);
inline const auto eventsPaneRoutesProvider =
    foundation::Provider<PaneRouteList>::keepAlive(QStringLiteral("eventsPaneRoutesProvider"), &noPaneRoutes);
inline const auto tasksPaneRoutesProvider =
    foundation::Provider<PaneRouteList>::keepAlive(QStringLiteral("tasksPaneRoutesProvider"), &noPaneRoutes);
inline const auto formsPaneRoutesProvider =
    foundation::Provider<PaneRouteList>::keepAlive(QStringLiteral("formsPaneRoutesProvider"), &noPaneRoutes);

// The feature tables joined in their fixed order.
PaneRouteList joinPaneRoutes(foundation::Ref& ref);

inline const auto paneRoutesProvider =
    foundation::Provider<PaneRouteList>::keepAlive(QStringLiteral("paneRoutesProvider"), &joinPaneRoutes);

}  // namespace halvoren
