#include "app/features/ministries/presentation/routing/ministry_loader_fallback.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/route_table/app_route_table.h"
#include "app/core/navigation/screens/app_screen_registry.h"

#include "foundation/router/route.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QWidget* ministryLoaderFallback(foundation::ProviderContainer* container, const PaneRouteMatch& match) {
  bool ok = false;
  const qint64 ministryId = match.params.value(u"ministryId"_s).toLongLong(&ok);
  if (!ok) return nullptr;
  const std::shared_ptr<const AppScreenRegistry> registry = container->read(appScreenRegistryProvider);
  const AppScreenBuilder* loader =
      registry ? registry->builder(AppScreenRegistry::variantKey(
                     u"/ministries/:ministryId"_s, QString::fromLatin1(RouteScreenVariants::kMinistryLoader)))
               : nullptr;
  if (!loader) return nullptr;
  foundation::RouteState state;
  state.location = AppRoutes::ministryDetailPath(ministryId);
  state.path = state.location;
  state.pathParameters.insert(u"ministryId"_s, QString::number(ministryId));
  return (*loader)(*container, state);
}

}  // namespace halvoren
