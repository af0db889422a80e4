#include "app/features/settings/presentation/settings_pane_sections.h"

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
    case SettingsSection::devices:
    case SettingsSection::privacy:
    case SettingsSection::blockedUsers:
      return nullptr;
  }
  return nullptr;
}

}  // namespace halvoren
