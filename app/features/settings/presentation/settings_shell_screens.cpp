#include "app/features/settings/presentation/settings_shell_screens.h"

#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/settings/presentation/settings_appearance_screen.h"
#include "app/features/settings/presentation/settings_language_screen.h"
#include "app/features/settings/presentation/settings_updates_screen.h"

namespace halvoren {

using namespace Qt::StringLiterals;

void registerSettingsShellScreens(AppScreenRegistry& registry) {
  registry.add(u"/settings/language"_s,
               [](foundation::ProviderContainer& container, const foundation::RouteState&) -> QWidget* {
                 return new SettingsLanguageScreen(container, {});
               });
  registry.add(u"/settings/appearance"_s,
               [](foundation::ProviderContainer& container, const foundation::RouteState&) -> QWidget* {
                 return new SettingsAppearanceScreen(container, {});
               });
  registry.add(u"/settings/updates"_s,
               [](foundation::ProviderContainer& container, const foundation::RouteState&) -> QWidget* {
                 return new SettingsUpdatesScreen(container);
               });
}

void appendSettingsShellPaneRoutes(std::vector<PaneRoute>& routes, foundation::ProviderContainer* container) {
  routes.push_back(PaneRoute{u"/settings/language"_s, [container](const PaneRouteMatch&) -> QWidget* {
                               return new SettingsLanguageScreen(*container, {});
                             }});
  routes.push_back(PaneRoute{u"/settings/appearance"_s, [container](const PaneRouteMatch&) -> QWidget* {
                               return new SettingsAppearanceScreen(*container, {});
                             }});
  routes.push_back(PaneRoute{u"/settings/updates"_s, [container](const PaneRouteMatch&) -> QWidget* {
                               return new SettingsUpdatesScreen(*container);
                             }});
}

QWidget* buildSettingsAppearanceSectionScreen(foundation::ProviderContainer& container,
                                              std::function<void()> onClose) {
  return new SettingsAppearanceScreen(container, std::move(onClose));
}

QWidget* buildSettingsLanguageSectionScreen(foundation::ProviderContainer& container,
                                            std::function<void()> onClose) {
  return new SettingsLanguageScreen(container, std::move(onClose));
}

}  // namespace halvoren
