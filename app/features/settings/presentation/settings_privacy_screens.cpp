#include "app/features/settings/presentation/settings_privacy_screens.h"

#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/settings/presentation/settings_blocked_users_screen.h"
#include "app/features/settings/presentation/settings_privacy_screen.h"
#include "app/features/settings/presentation/settings_process_notifications_screen.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kPrivacyPath = u"/settings/privacy"_s;
const QString kBlockedUsersPath = u"/settings/blocked-users"_s;
const QString kProcessNotificationsPath = u"/settings/process-notifications"_s;

}  // namespace

QWidget* buildSettingsPrivacySectionScreen(foundation::ProviderContainer& container,
                                           std::function<void()> onClose) {
  return new SettingsPrivacyScreen(container, std::move(onClose));
}

QWidget* buildSettingsBlockedUsersSectionScreen(foundation::ProviderContainer& container,
                                                std::function<void()> onClose) {
  return new SettingsBlockedUsersScreen(container, std::move(onClose));
}

void registerSettingsPrivacyScreens(AppScreenRegistry& registry) {
  registry.add(kPrivacyPath,
               [](foundation::ProviderContainer& container, const foundation::RouteState&) -> QWidget* {
                 return new SettingsPrivacyScreen(container);
               });
  registry.add(kBlockedUsersPath,
               [](foundation::ProviderContainer& container, const foundation::RouteState&) -> QWidget* {
                 return new SettingsBlockedUsersScreen(container);
               });
  registry.add(kProcessNotificationsPath,
               [](foundation::ProviderContainer& container, const foundation::RouteState&) -> QWidget* {
                 return new SettingsProcessNotificationsScreen(container);
               });
}

void appendSettingsPrivacyPaneRoutes(std::vector<PaneRoute>& routes,
                                     foundation::ProviderContainer* container) {
  routes.push_back(PaneRoute{kPrivacyPath, [container](const PaneRouteMatch&) -> QWidget* {
                               return new SettingsPrivacyScreen(*container);
                             }});
  routes.push_back(PaneRoute{kBlockedUsersPath, [container](const PaneRouteMatch&) -> QWidget* {
                               return new SettingsBlockedUsersScreen(*container);
                             }});
  routes.push_back(PaneRoute{kProcessNotificationsPath, [container](const PaneRouteMatch&) -> QWidget* {
                               return new SettingsProcessNotificationsScreen(*container);
                             }});
}

}  // namespace halvoren
