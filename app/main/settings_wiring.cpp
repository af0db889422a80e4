#include "app/main/settings_wiring.h"

#include "app/main/settings_appearance_chat_views.h"

#include "app/core/navigation/panes/pane_route_table.h"
#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/family/presentation/family_screens.h"
#include "app/features/giving/application/billing_providers.h"
#include "app/features/membership/presentation/workspace_switcher_sheet.h"
#include "app/features/onboarding/application/onboarding_logout.h"
#include "app/features/settings/application/password_security_controller.h"
#include "app/features/settings/application/settings_screen_facts.h"
#include "app/features/settings/application/settings_sign_out.h"
#include "app/features/settings/presentation/profile_avatar_change.h"
#include "app/features/settings/presentation/settings_account_screens.h"
#include "app/features/settings/presentation/settings_pane_routes.h"
#include "app/features/settings/presentation/settings_password_screens.h"
#include "app/features/settings/presentation/settings_privacy_screens.h"
#include "app/features/settings/presentation/settings_profile_screens.h"
#include "app/features/settings/presentation/settings_shell_screens.h"

#include "foundation/di/ref.h"

#include <memory>

namespace halvoren {
namespace {

// Holds the controller for the whole sign-out, also when the screen that asked goes away meanwhile.
QCoro::Task<> runLogout(std::shared_ptr<LogoutController> controller) { co_await controller->logout(); }

}  // namespace

std::vector<foundation::Override> settingsOverrides() {
  std::vector<foundation::Override> overrides;
  overrides.push_back(settingsPaneRoutesProvider.overrideWith([](foundation::Ref& ref) -> PaneRouteList {
    foundation::ProviderContainer* container = &ref.container();
    std::vector<PaneRoute> contributed;
    appendSettingsShellPaneRoutes(contributed, container);
    appendSettingsProfilePaneRoutes(contributed, container);
    appendSettingsPrivacyPaneRoutes(contributed, container);
    appendSettingsAccountPaneRoutes(contributed, container);
    appendSettingsPasswordPaneRoutes(contributed, container);
    appendFamilyPaneRoutes(contributed, container);
    return orderSettingsPaneRoutes(contributed, ref.read(appScreenRegistryProvider), container);
  }));
  // A pending or failed value shows nothing: no "On", no support rows.
  overrides.push_back(settingsListFactsProvider.overrideWith([](foundation::Ref& ref) {
    SettingsListFacts facts;
    const auto password = ref.watch(passwordSecurityControllerProvider);
    facts.passwordProtected = password.valueOrNull() && password.valueOrNull()->enabled;
    const foundation::AsyncValue<QString> slug = ref.watch(currentWorkspaceSlugProvider);
    if (const QString* known = slug.valueOrNull()) {
      const foundation::AsyncValue<std::optional<SubscriptionBanner>> banner =
          ref.watch(subscriptionBannerProvider(*known));
      if (const auto* value = banner.valueOrNull(); value && *value)
        facts.workspaceSupportUrl = (*value)->supportUrl;
    }
    const foundation::AsyncValue<bool> platform = ref.watch(platformContributionEnabledProvider);
    facts.platformContributionEnabled = platform.valueOrNull() && *platform.valueOrNull();
    return facts;
  }));
  overrides.push_back(settingsWorkspaceSwitcherProvider.overrideWith([](foundation::Ref& ref) {
    foundation::ProviderContainer* container = &ref.container();
    return SettingsWorkspaceSwitcher(
        [container](QWidget* context) { showWorkspaceSwitcherSheet(context, *container); });
  }));
  overrides.push_back(settingsProfilePhotoActionProvider.overrideWith([](foundation::Ref& ref) {
    foundation::ProviderContainer* container = &ref.container();
    return SettingsProfilePhotoAction(
        [container](QWidget* context) { return changeProfileAvatar(context, *container); });
  }));
  overrides.push_back(settingsAppearanceChatViewsProvider.overrideWith(buildSettingsAppearanceChatViews));
  // The onboarding's "Log out" ends the session on the server too, like the settings list's.
  overrides.push_back(onboardingLogoutProvider.overrideWith([](foundation::Ref& ref) -> OnboardingLogout {
    foundation::ProviderContainer* container = &ref.container();
    return [container]() -> QCoro::Task<> {
      return runLogout(container->read(logoutControllerProvider.notifier()));
    };
  }));
  return overrides;
}

}  // namespace halvoren
