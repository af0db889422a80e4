#include "app/features/settings/presentation/settings_pane_sections.h"

#include "app/features/settings/presentation/settings_account_screens.h"
#include "app/features/settings/presentation/settings_privacy_screens.h"
#include "app/features/settings/presentation/settings_profile_screens.h"
#include "app/features/settings/presentation/settings_shell_screens.h"

namespace halvoren {

QWidget* buildSettingsSectionScreen(foundation::ProviderContainer& container, SettingsSection section,
                                    std::function<void()> onClose) {
  switch (section) {
    case SettingsSection::appearance:
      return buildSettingsAppearanceSectionScreen(container, std::move(onClose));
    case SettingsSection::language:
      return buildSettingsLanguageSectionScreen(container, std::move(onClose));
    case SettingsSection::myProfile:
      return buildSettingsMyProfileSectionScreen(container, std::move(onClose));
    case SettingsSection::privacy:
      return buildSettingsPrivacySectionScreen(container, std::move(onClose));
    case SettingsSection::blockedUsers:
      return buildSettingsBlockedUsersSectionScreen(container, std::move(onClose));
    case SettingsSection::devices:
      return buildSettingsDevicesSectionScreen(container, std::move(onClose));
  }
  return nullptr;
}

}  // namespace halvoren
