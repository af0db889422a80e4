#include "app/features/onboarding/application/onboarding_logout.h"

namespace halvoren {

const foundation::Provider<OnboardingLogout> onboardingLogoutProvider =
    foundation::Provider<OnboardingLogout>::keepAlive(
        QStringLiteral("onboardingLogoutProvider"),
        [](foundation::Ref& ref) -> OnboardingLogout { return ref.watch(sessionResetProvider); });

}  // namespace halvoren
