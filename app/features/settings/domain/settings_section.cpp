#include "app/features/settings/domain/settings_section.h"

namespace halvoren {

QString settingsSectionName(SettingsSection section) {
  switch (section) {
    case SettingsSection::myProfile:
      return QStringLiteral("myProfile");
    case SettingsSection::devices:
      return QStringLiteral("devices");
    case SettingsSection::privacy:
      return QStringLiteral("privacy");
    case SettingsSection::blockedUsers:
      return QStringLiteral("blockedUsers");
    case SettingsSection::appearance:
      return QStringLiteral("appearance");
    case SettingsSection::language:
      return QStringLiteral("language");
  }
  return {};
}

}  // namespace halvoren
