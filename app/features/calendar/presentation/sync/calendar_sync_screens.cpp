#include "app/features/calendar/presentation/sync/calendar_sync_screens.h"

#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/calendar/presentation/sync/calendar_sync_screen.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kSyncPattern = u"/calendar/sync"_s;

}  // namespace

void registerCalendarSyncScreens(AppScreenRegistry& registry) {
  registry.add(kSyncPattern, [](foundation::ProviderContainer& c, const foundation::RouteState&) -> QWidget* {
    return new CalendarSyncScreen(c);
  });
}

void appendCalendarSyncPaneRoutes(std::vector<PaneRoute>& routes, foundation::ProviderContainer* container) {
  routes.push_back(PaneRoute{kSyncPattern, [container](const PaneRouteMatch&) -> QWidget* {
                               return new CalendarSyncScreen(*container);
                             }});
}

}  // namespace halvoren
