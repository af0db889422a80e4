// The appearance screen's chat-drawn parts, made from the chat wallpapers and bubble colours: the preview of
// an incoming and an outgoing bubble on the chosen background, and the strip of background discs (the
// default, the solid colours of the theme's brightness, the five patterns). Both follow the appearance
// settings as they change; a disc's tap calls the appearance controller.
//
//   overrides.push_back(settingsAppearanceChatViewsProvider.overrideWith(buildSettingsAppearanceChatViews));
//
// UI thread only; the container outlives the views.
#pragma once

#include "app/features/settings/application/settings_appearance_views.h"

#include "foundation/di/ref.h"

namespace halvoren {

SettingsAppearanceChatViews buildSettingsAppearanceChatViews(foundation::Ref& ref);

}  // namespace halvoren
