#include "app/core/navigation/app_router.h"

#include "app/core/api/error_service_providers.h"
#include "app/core/auth/auth_state_controller.h"
#include "app/core/deeplink/pending_workspace_invite_token.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/app_transition_page.h"
#include "app/core/navigation/global_redirect_inputs.h"

namespace halvoren {

std::optional<QString> appGlobalRedirect(foundation::ProviderContainer& container, const QString& path) {
  const bool maintenance = container.read(maintenanceControllerProvider).has_value();
  const bool announcements = container.read(pendingAnnouncementsGateProvider);
  const AuthState session = container.read(authStateControllerProvider);
  const std::optional<qint64> keyEvent = container.read(activeKeyEventIdProvider);
  const bool wentHome = keyEvent && container.read(keyEventWentHomeIdsProvider).contains(*keyEvent);
  const std::optional<QString> invite = container.read(pendingWorkspaceInviteTokenProvider);
  return AppRoutes::globalRedirect(maintenance, announcements, session.kind(), path, keyEvent, wentHome,
                                   invite);
}

std::shared_ptr<foundation::Router> appRouter(foundation::Ref& ref) {
  foundation::ProviderContainer* container = &ref.container();
  const AppRouteTable table = ref.read(appRouteTableProvider);
  foundation::Router::Options options;
  options.routes = clampRoutes(table ? *table : std::vector<foundation::Route>());
  // The container outlives this keep-alive member, and so the router that holds the pointer.
  options.globalRedirect = [container](const foundation::RouteState& state) {
    return appGlobalRedirect(*container, state.path);
  };
  // An announcement that comes while the member is somewhere lies over where they were: once it is
  // acknowledged they are back there, the keyboard on the control they left it on.
  options.coverLocations = {QStringLiteral("/announcements")};
  auto router = std::make_shared<foundation::Router>(std::move(options));

  std::weak_ptr<foundation::Router> weak = router;
  auto refresh = [weak](const auto&, const auto&) {
    if (auto r = weak.lock()) r->refresh();
  };
  ref.listen(authStateControllerProvider, refresh);
  ref.listen(maintenanceControllerProvider, refresh);
  ref.listen(pendingAnnouncementsGateProvider, refresh);
  ref.listen(activeKeyEventIdProvider, refresh);
  ref.listen(keyEventWentHomeIdsProvider, refresh);
  return router;
}

const foundation::Provider<AppRouteTable> appRouteTableProvider =
    foundation::Provider<AppRouteTable>::mustOverride(
        QStringLiteral("appRouteTableProvider"),
        QStringLiteral("appRouteTableProvider must be overridden with the app's route table"));

const foundation::Provider<std::shared_ptr<foundation::Router>> appRouterProvider =
    foundation::Provider<std::shared_ptr<foundation::Router>>::keepAlive(
        QStringLiteral("appRouterProvider"), [](foundation::Ref& ref) { return appRouter(ref); });

}  // namespace halvoren
