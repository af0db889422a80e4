#include "app/core/navigation/panes/adaptive_push.h"

#include "app/core/navigation/app_router.h"
#include "app/core/navigation/panes/pane_navigator_controller.h"
#include "app/core/navigation/panes/pane_navigator_scope.h"
#include "app/core/navigation/panes/pane_route_table.h"

namespace halvoren {

QCoro::Task<std::any> adaptivePush(foundation::ProviderContainer& container, const QWidget* context,
                                   const QString& location, std::any extra) {
  PaneNavigatorController* pane = PaneNavigatorScope::maybeOf(context);
  if (pane && pane->isAttached()) {
    const PaneRouteList routes = container.read(paneRoutesProvider);
    if (QWidget* screen = buildPaneRoute(*routes, location, extra)) return pane->push(screen, true);
  }
  return container.read(appRouterProvider)->push(location, std::move(extra));
}

}  // namespace halvoren
