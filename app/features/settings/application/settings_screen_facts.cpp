#include "app/features/settings/application/settings_screen_facts.h"

namespace halvoren {

const foundation::Provider<SettingsListFacts> settingsListFactsProvider =
    foundation::Provider<SettingsListFacts>::autoDispose(
        QStringLiteral("settingsListFactsProvider"), [](foundation::Ref&) { return SettingsListFacts{}; });

const foundation::Provider<SettingsProfilePhotoAction> settingsProfilePhotoActionProvider =
    foundation::Provider<SettingsProfilePhotoAction>::keepAlive(
        QStringLiteral("settingsProfilePhotoActionProvider"),
        [](foundation::Ref&) { return SettingsProfilePhotoAction(); });

const foundation::Provider<SettingsWorkspaceSwitcher> settingsWorkspaceSwitcherProvider =
    foundation::Provider<SettingsWorkspaceSwitcher>::keepAlive(
        QStringLiteral("settingsWorkspaceSwitcherProvider"),
        [](foundation::Ref&) { return SettingsWorkspaceSwitcher(); });

}  // namespace halvoren
