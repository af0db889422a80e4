// appRouterProvider: the app's one router, built on first read and kept for the container's life. It takes
// the route table from appRouteTableProvider, clamps it, feeds the global redirect from the session,
// maintenance, announcements, key-event and invite-token providers, and refreshes (queued, coalesced) when
// the session, maintenance, announcements, key event or went-home set changes. The invite token is read at
// each evaluation but its change alone triggers nothing: the session code stores it before changing the
// session.
//
//   auto router = container.read(appRouterProvider);
//   router->go(AppRoutes::eventPagePath(42));
//
// UI thread only.
#pragma once

#include "foundation/di/provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/router/router.h"

#include <memory>
#include <optional>
#include <vector>

namespace halvoren {

using AppRouteTable = std::shared_ptr<const std::vector<foundation::Route>>;

// The ordered route table of the whole app; the app's start-up supplies it.
extern const foundation::Provider<AppRouteTable> appRouteTableProvider;

// AppRoutes::globalRedirect on the current values of its inputs in `container`, for the path `path`.
std::optional<QString> appGlobalRedirect(foundation::ProviderContainer& container, const QString& path);

std::shared_ptr<foundation::Router> appRouter(foundation::Ref& ref);

extern const foundation::Provider<std::shared_ptr<foundation::Router>> appRouterProvider;

}  // namespace halvoren
