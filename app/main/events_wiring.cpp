#include "app/main/events_wiring.h"
#include "app/main/events_session_wiring.h"

#include "app/core/navigation/panes/pane_route_table.h"
#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/church/presentation/page/church_page_slots.h"
#include "app/features/events/application/key_event/key_event_overrides.h"
#include "app/features/events/presentation/checkin/event_check_in_overrides.h"
#include "app/features/events/presentation/checkin/event_check_in_screens.h"
#include "app/features/events/presentation/module/events_module_screens.h"
#include "app/features/events/presentation/module/key_event_banner_slot.h"
#include "app/features/events/presentation/page/event_page_toolbar.h"
#include "app/features/events/presentation/page/events_page_screens.h"

#include <memory>

namespace halvoren {

void registerEventsScreens(AppScreenRegistry& registry) {
  // The module has no location of its own: the home shell shows it. Each screen folder registers its own.
  registerEventsPageScreens(registry);
  registerEventsModuleScreens(registry);
  registerEventCheckInScreens(registry);
  registerEventsSessionAreaScreens(registry);
}

std::vector<foundation::Override> eventsOverrides() {
  std::vector<foundation::Override> overrides;
  overrides.push_back(eventsPaneRoutesProvider.overrideWith([](foundation::Ref& ref) -> PaneRouteList {
    foundation::ProviderContainer* container = &ref.container();
    std::vector<PaneRoute> contributed;
    appendEventsPagePaneRoutes(contributed, container);
    appendEventsModulePaneRoutes(contributed, container);
    appendEventsSessionAreaPaneRoutes(contributed, container);
    return std::make_shared<const std::vector<PaneRoute>>(std::move(contributed));
  }));
  // "My QR" opens once the badge screen is among the app's screens.
  overrides.push_back(eventBadgeScreenAvailableProvider.overrideWith([](foundation::Ref& ref) {
    const std::shared_ptr<const AppScreenRegistry> registry = ref.read(appScreenRegistryProvider);
    return registry && registry->hasScreen(QStringLiteral("/events/:eventId/badge"));
  }));
  for (auto& keyEvent : eventsKeyEventOverrides()) overrides.push_back(std::move(keyEvent));
  for (auto& checkIn : eventCheckInOverrides()) overrides.push_back(std::move(checkIn));
  for (auto& session : eventsSessionAreaOverrides()) overrides.push_back(std::move(session));
  overrides.push_back(churchKeyEventBannerBuilderProvider.overrideWithValue(ChurchKeyEventBannerBuilder(
      [](foundation::ProviderContainer& container, std::function<void()> onChanged, QWidget* parent)
          -> QWidget* { return new KeyEventBannerSlot(container, std::move(onChanged), parent); })));
  return overrides;
}

}  // namespace halvoren
