#include "app/features/settings/application/settings_appearance_views.h"

namespace halvoren {

const foundation::Provider<SettingsAppearanceChatViews> settingsAppearanceChatViewsProvider =
    foundation::Provider<SettingsAppearanceChatViews>::keepAlive(
        QStringLiteral("settingsAppearanceChatViewsProvider"),
        [](foundation::Ref&) { return SettingsAppearanceChatViews{}; });

}  // namespace halvoren
