// The screens that become the root of the settings detail pane, one per SettingsSection, each given the
// pane's close action as its back.
//
//   QWidget* root = buildSettingsSectionScreen(container, SettingsSection::language, [pane] { pane->clear(); });
//
// Null for a section whose screen this build does not have yet; the pane then says the section is under
// construction. UI thread only; the caller owns the screen.
#pragma once

#include "app/features/settings/domain/settings_section.h"

#include "foundation/di/provider_container.h"

#include <functional>

class QWidget;

namespace halvoren {

QWidget* buildSettingsSectionScreen(foundation::ProviderContainer& container, SettingsSection section,
                                    std::function<void()> onClose);

}  // namespace halvoren
