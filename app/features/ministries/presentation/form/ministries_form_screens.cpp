#include "app/features/ministries/presentation/form/ministries_form_screens.h"

#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/ministries/domain/ministry.h"
#include "app/features/ministries/presentation/form/ministry_form_screen.h"
#include "app/features/ministries/presentation/routing/ministry_loader_fallback.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kCreatePattern = u"/ministries/create"_s;
const QString kEditPattern = u"/ministries/:ministryId/edit"_s;

MinistryPtr ministryOf(const std::any& extra) {
  if (const auto* ministry = std::any_cast<MinistryPtr>(&extra)) return *ministry;
  return nullptr;
}

}  // namespace

void registerMinistriesFormScreens(AppScreenRegistry& registry) {
  registry.add(kCreatePattern,
               [](foundation::ProviderContainer& c, const foundation::RouteState&) -> QWidget* {
                 return new MinistryFormScreen(c);
               });
  registry.add(kEditPattern,
               [](foundation::ProviderContainer& c, const foundation::RouteState& s) -> QWidget* {
                 MinistryPtr ministry = ministryOf(s.extra);
                 return ministry ? new MinistryFormScreen(c, std::move(ministry)) : nullptr;
               });
}

void appendMinistriesFormPaneRoutes(std::vector<PaneRoute>& routes,
                                    foundation::ProviderContainer* container) {
  // The create form inside the pane gets its close action from the module's master-detail pane, which builds
  // it itself; a create location reaching the pane's table opens the form that pops back.
  routes.push_back(PaneRoute{kCreatePattern, [container](const PaneRouteMatch&) -> QWidget* {
                               return new MinistryFormScreen(*container);
                             }});
  routes.push_back(PaneRoute{kEditPattern, [container](const PaneRouteMatch& match) -> QWidget* {
                               if (MinistryPtr ministry = ministryOf(match.extra)) {
                                 return new MinistryFormScreen(*container, std::move(ministry));
                               }
                               return ministryLoaderFallback(container, match);
                             }});
}

}  // namespace halvoren
