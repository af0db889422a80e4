#include "app/features/onboarding/presentation/onboarding_screens.h"

#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/onboarding/presentation/create_space_info_screen.h"
#include "app/features/onboarding/presentation/find_church_placeholder_screen.h"
#include "app/features/onboarding/presentation/invitation_inbox_screen.h"
#include "app/features/onboarding/presentation/path_selection_screen.h"

namespace halvoren {

void registerOnboardingScreens(AppScreenRegistry& registry) {
  using foundation::ProviderContainer;
  using foundation::RouteState;
  registry.add(QStringLiteral("/onboarding/invitations"),
               [](ProviderContainer& c, const RouteState&) { return new InvitationInboxScreen(c); });
  registry.add(QStringLiteral("/onboarding/path"), [](ProviderContainer& c, const RouteState& state) {
    return new PathSelectionScreen(c,
                                   state.queryParameter(QStringLiteral("registered")) == QStringLiteral("1"));
  });
  registry.add(QStringLiteral("/onboarding/find-church"),
               [](ProviderContainer& c, const RouteState&) { return new FindChurchPlaceholderScreen(c); });
  registry.add(QStringLiteral("/onboarding/create-space-info"),
               [](ProviderContainer& c, const RouteState&) { return new CreateSpaceInfoScreen(c); });
}

}  // namespace halvoren
