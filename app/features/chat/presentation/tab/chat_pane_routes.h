// chatPaneRoutes: the locations that the chat screens open inside the chats pane (and every other
// master-detail pane) instead of over the whole window. Only the screens that exist are listed; a location
// without a row falls through to the next feature's table and then to the router.
//
//   overrides.push_back(chatPaneRoutesProvider.overrideWith(buildChatPaneRoutes));
//
// UI thread only; the builders hold the container by pointer (it outlives the routes).
#pragma once

#include "app/core/navigation/panes/pane_route.h"

#include "foundation/di/provider_container.h"

namespace halvoren {

PaneRouteList chatPaneRoutes(foundation::ProviderContainer& container);
PaneRouteList buildChatPaneRoutes(foundation::Ref& ref);

}  // namespace halvoren
