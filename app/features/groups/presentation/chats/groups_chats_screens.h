// Where a group's chat screens and the message to a group's leaders are reachable.
// registerGroupsChatsScreens gives the app's route table the builders of "/groups/:groupId/chats/create" and
// "/groups/:groupId/chats/bind" (each with the group as SmallGroup extra) and of
// "/groups/directory/:groupId/contact" (the group id from the path, a directory card as optional extra);
// appendGroupsChatsPaneRoutes contributes the same locations to the groups pane table. In the pane a chats
// location opened without its SmallGroup shows the group's entry screen instead (the registry's builder of
// that screen), so a sub-screen never opens without its group.
//
//   registerGroupsChatsScreens(*registry);                       // start-up
//   appendGroupsChatsPaneRoutes(routes, &container);            // the groups pane table
//
// An id segment that is not a decimal integer builds no screen. UI thread only.
#pragma once

#include "app/core/navigation/panes/pane_route.h"
#include "foundation/di/run_once.h"

#include "foundation/di/provider_container.h"

#include <vector>

namespace halvoren {

class AppScreenRegistry;

HALVOREN_RUN_ONCE void registerGroupsChatsScreens(AppScreenRegistry& registry);
void appendGroupsChatsPaneRoutes(std::vector<PaneRoute>& routes, foundation::ProviderContainer* container);

}  // namespace halvoren
