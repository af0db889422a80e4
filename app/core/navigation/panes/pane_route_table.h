// The pane route table: which locations open inside a master-detail pane, as one table per feature, joined in
// a fixed order: settings, chats, contacts, groups, ministries, ideas, calendar, events, songs, tasks, forms. The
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

extern const foundation::Provider<PaneRouteList> settingsPaneRoutesProvider;
extern const foundation::Provider<PaneRouteList> chatPaneRoutesProvider;
extern const foundation::Provider<PaneRouteList> contactsPaneRoutesProvider;
extern const foundation::Provider<PaneRouteList> groupsPaneRoutesProvider;
extern const foundation::Provider<PaneRouteList> ministriesPaneRoutesProvider;
extern const foundation::Provider<PaneRouteList> ideaPaneRoutesProvider;
extern const foundation::Provider<PaneRouteList> calendarPaneRoutesProvider;
extern const foundation::Provider<PaneRouteList> eventsPaneRoutesProvider;
extern const foundation::Provider<PaneRouteList> songsPaneRoutesProvider;
extern const foundation::Provider<PaneRouteList> tasksPaneRoutesProvider;
extern const foundation::Provider<PaneRouteList> formsPaneRoutesProvider;

// The feature tables joined in their fixed order.
PaneRouteList joinPaneRoutes(foundation::Ref& ref);

extern const foundation::Provider<PaneRouteList> paneRoutesProvider;

}  // namespace halvoren
