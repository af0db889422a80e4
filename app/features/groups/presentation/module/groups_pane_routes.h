// The groups pane's route table: which group locations open inside the groups module's detail pane, in a fixed
// order, built from the pane routes the group screens contribute (the detail, chats and form screens each add
// theirs). The table also decides what each screen receives as its extra, so that the contributed builders see
// only the extras their rows accept:
//   - "/groups/create" never sees an extra (and is never read as the group "create");
//   - "/groups/:groupId" sees a SmallGroup or a directory card, else nothing;
//   - "/groups/directory/:groupId/contact" sees a directory card, else nothing;
//   - the meeting and attendance screens see a SmallGroup, else nothing;
//   - the sub-screens that need their group (members, add members, edit, leaders, create and bind a chat)
//     opened without a SmallGroup show the group's entry screen instead ("/groups/:groupId" without an extra).
// A group or meeting id that is not a whole number builds nothing: the location then goes to the app's router,
// whose guard sends it home. A pattern that nobody contributes is left out of the table.
//
//   std::vector<PaneRoute> contributed;
//   appendGroupsDetailPaneRoutes(contributed, &container);
//   appendGroupsFormPaneRoutes(contributed, &container);
//   PaneRouteList table = orderGroupsPaneRoutes(contributed);
//
// Built once at start-up; the builders run on the UI thread.
#pragma once

#include "app/core/navigation/panes/pane_route.h"

#include <QtCore/QStringList>

#include <vector>

namespace halvoren {

// The patterns of the table, in its order.
const QStringList& groupsPanePatterns();

PaneRouteList orderGroupsPaneRoutes(const std::vector<PaneRoute>& contributed);

}  // namespace halvoren
