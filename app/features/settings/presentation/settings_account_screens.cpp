#include "app/features/settings/presentation/settings_account_screens.h"

#include "app/core/config/config_providers.h"
#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/settings/presentation/delete_account_screen.h"
#include "app/features/settings/presentation/settings_devices_screen.h"
#include "app/features/settings/presentation/settings_subscription_screen.h"

#include "foundation/ports/desktop_url_launcher.h"

namespace halvoren {

using namespace Qt::StringLiterals;

void registerSettingsAccountScreens(AppScreenRegistry& registry) {
  registry.add(u"/settings/devices"_s,
               [](foundation::ProviderContainer& container, const foundation::RouteState&) -> QWidget* {
                 return new SettingsDevicesScreen(container, {});
               });
  registry.add(u"/settings/subscription"_s,
               [](foundation::ProviderContainer& container, const foundation::RouteState&) -> QWidget* {
                 return new SettingsSubscriptionScreen(container);
               });
  registry.add(u"/settings/delete-account"_s,
               [](foundation::ProviderContainer& container, const foundation::RouteState&) -> QWidget* {
                 return new DeleteAccountScreen(container);
               });
}

void appendSettingsAccountPaneRoutes(std::vector<PaneRoute>& routes,
                                     foundation::ProviderContainer* container) {
  routes.push_back(PaneRoute{u"/settings/devices"_s, [container](const PaneRouteMatch&) -> QWidget* {
                               return new SettingsDevicesScreen(*container, {});
                             }});
  routes.push_back(PaneRoute{u"/settings/subscription"_s, [container](const PaneRouteMatch&) -> QWidget* {
                               return new SettingsSubscriptionScreen(*container);
                             }});
  routes.push_back(PaneRoute{u"/settings/delete-account"_s, [container](const PaneRouteMatch&) -> QWidget* {
                               return new DeleteAccountScreen(*container);
                             }});
}

QWidget* buildSettingsDevicesSectionScreen(foundation::ProviderContainer& container,
                                           std::function<void()> onClose) {
  return new SettingsDevicesScreen(container, std::move(onClose));
}

const foundation::Provider<SettingsAccountLinks> settingsAccountLinksProvider =
    foundation::Provider<SettingsAccountLinks>::keepAlive(
        u"settingsAccountLinksProvider"_s, [](foundation::Ref& ref) {
          const QUrl origin(ref.read(appEnvironmentProvider).webBaseUrl());
          return SettingsAccountLinks{
              std::make_shared<ExternalLinks>(std::make_shared<foundation::DesktopUrlLauncher>(), origin),
              origin};
        });

}  // namespace halvoren
