#include "app/features/settings/presentation/settings_profile_screens.h"

#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/settings/presentation/edit_bio_screen.h"
#include "app/features/settings/presentation/edit_profile_screen.h"
#include "app/features/settings/presentation/edit_username_screen.h"
#include "app/features/settings/presentation/my_profile_screen.h"

using namespace Qt::StringLiterals;

namespace halvoren {

namespace {

using Build = QWidget* (*)(foundation::ProviderContainer&);

struct ProfileLocation {
  QString pattern;
  Build build;
};

const std::vector<ProfileLocation>& profileLocations() {
  static const std::vector<ProfileLocation> locations = {
      {u"/settings/profile"_s,
       [](foundation::ProviderContainer& c) -> QWidget* { return new MyProfileScreen(c); }},
      {u"/settings/edit"_s,
       [](foundation::ProviderContainer& c) -> QWidget* { return new EditProfileScreen(c); }},
      {u"/settings/bio"_s, [](foundation::ProviderContainer& c) -> QWidget* { return new EditBioScreen(c); }},
      {u"/settings/username"_s,
       [](foundation::ProviderContainer& c) -> QWidget* { return new EditUsernameScreen(c); }},
  };
  return locations;
}

}  // namespace

void registerSettingsProfileScreens(AppScreenRegistry& registry) {
  for (const ProfileLocation& location : profileLocations()) {
    registry.add(
        location.pattern,
        [build = location.build](foundation::ProviderContainer& container,
                                 const foundation::RouteState&) -> QWidget* { return build(container); });
  }
}

void appendSettingsProfilePaneRoutes(std::vector<PaneRoute>& routes,
                                     foundation::ProviderContainer* container) {
  for (const ProfileLocation& location : profileLocations()) {
    routes.push_back(
        PaneRoute{location.pattern, [container, build = location.build](const PaneRouteMatch&) -> QWidget* {
                    return build(*container);
                  }});
  }
}

QWidget* buildSettingsMyProfileSectionScreen(foundation::ProviderContainer& container,
                                             std::function<void()> onClose) {
  return new MyProfileScreen(container, std::move(onClose));
}

}  // namespace halvoren
