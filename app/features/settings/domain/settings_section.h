// SettingsSection: the settings that open as the root of the settings detail pane, in the order the list shows
// them. The name goes into the pane's keys ("settings-pane-privacy", "settings-section-privacy").
//
//   settingsSectionName(SettingsSection::blockedUsers);   // "blockedUsers"
//
// Values; any thread.
#pragma once

#include <QtCore/QString>

#include <array>

namespace halvoren {

enum class SettingsSection { myProfile, devices, privacy, blockedUsers, appearance, language };

inline constexpr std::array<SettingsSection, 6> kSettingsSections = {
    SettingsSection::myProfile,    SettingsSection::devices,    SettingsSection::privacy,
    SettingsSection::blockedUsers, SettingsSection::appearance, SettingsSection::language};

QString settingsSectionName(SettingsSection section);

}  // namespace halvoren
