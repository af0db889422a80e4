// The ministries pane's route table: which ministry locations open inside the ministries module's detail pane,
// in a fixed order, built from the pane routes the ministry screens contribute (the detail, form and chats
// folders each add theirs). The table also decides what each contributed builder receives as its extra:
//   - "/ministries/create" never sees an extra (and is never read as the ministry "create");
//   - "/ministries/directory/:ministryId/contact" sees a directory card, else nothing;
//   - "/ministries/:ministryId" sees a Ministry or a directory card, else nothing (its builder picks the page,
//     the public page or the loader);
//   - the sub-screens that need their ministry (members, add members, edit, leaders, responsibles, create and
//     bind a chat) opened without a Ministry show the ministry's loader instead ("/ministries/:ministryId"
//     without an extra).
// A ministry id that is not a whole number builds nothing: the location then goes to the app's router. A
// pattern that nobody contributes is left out of the table.
//
//   std::vector<PaneRoute> contributed;
//   appendMinistriesDetailPaneRoutes(contributed, &container);
//   PaneRouteList table = orderMinistriesPaneRoutes(contributed);
//
// Built once at start-up; the builders run on the UI thread.
#pragma once

#include "app/core/navigation/panes/pane_route.h"

#include <QtCore/QStringList>

#include <vector>

namespace halvoren {

// The patterns of the table, in its order.
const QStringList& ministriesPanePatterns();

PaneRouteList orderMinistriesPaneRoutes(const std::vector<PaneRoute>& contributed);

}  // namespace halvoren
