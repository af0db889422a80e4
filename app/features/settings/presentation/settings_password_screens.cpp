#include "app/features/settings/presentation/settings_password_screens.h"

#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/settings/domain/password_wizard_mode.h"
#include "app/features/settings/presentation/password_wizard_screen.h"
#include "app/features/settings/presentation/settings_security_screen.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kSecurityRoute = u"/settings/security"_s;
const QString kWizardRoute = u"/settings/security/password"_s;

}  // namespace

void registerSettingsPasswordScreens(AppScreenRegistry& registry) {
  registry.add(kSecurityRoute, [](foundation::ProviderContainer& container, const foundation::RouteState&) {
    return static_cast<QWidget*>(new SettingsSecurityScreen(container));
  });
  registry.add(kWizardRoute,
               [](foundation::ProviderContainer& container, const foundation::RouteState& state) -> QWidget* {
                 return new PasswordWizardScreen(container, passwordWizardModeFromExtra(state.extra));
               });
}

void appendSettingsPasswordPaneRoutes(std::vector<PaneRoute>& routes,
                                      foundation::ProviderContainer* container) {
  routes.push_back(PaneRoute{kSecurityRoute, [container](const PaneRouteMatch&) -> QWidget* {
                               return new SettingsSecurityScreen(*container);
                             }});
  routes.push_back(PaneRoute{kWizardRoute, [container](const PaneRouteMatch& match) -> QWidget* {
                               return new PasswordWizardScreen(*container,
                                                               passwordWizardModeFromExtra(match.extra));
                             }});
}

}  // namespace halvoren
