#include "app/features/auth/presentation/profile_setup/profile_setup_screens.h"

#include "app/features/auth/presentation/profile_setup/profile_setup_screen.h"

using namespace Qt::StringLiterals;

namespace halvoren {

void registerProfileSetupScreens(AppScreenRegistry& registry) {
  registry.addExtraType<ProfileSetupArgs>(u"ProfileSetupArgs"_s);
  registry.add(u"/profile-setup"_s,
               [](foundation::ProviderContainer& c, const foundation::RouteState& s) -> QWidget* {
                 const auto* args = s.extraAs<std::shared_ptr<const ProfileSetupArgs>>();
                 return args && *args ? new ProfileSetupScreen(c, **args) : nullptr;
               });
}

}  // namespace halvoren
