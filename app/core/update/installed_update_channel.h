// installedUpdateChannel: the update channel of the running installation, which start-up gives
// currentUpdateChannelProvider.
//
//   overrides.push_back(currentUpdateChannelProvider.overrideWithValue(installedUpdateChannel(environment)));
//
// A Linux AppImage (runningAppImage(): the runtime's variables describe this very process) is on
// linuxAppImage; any other installation, and every Windows one, has none. Where the environment allows test equipment (outside
// production, or against a local backend), HALVOREN_UPDATE_CHANNEL may name a channel by its manifest key
// ("linux-appimage") so that the update check, the banner and the updates screen can be seen against the
// local test backend; any other value is ignored. This build carries no installer of its own: with a
// channel, "Update" still ends on the download page. Any thread.
#pragma once

#include "app/core/config/app_environment.h"
#include "app/core/update/update_channel.h"

#include <optional>

namespace halvoren {

std::optional<UpdateChannel> installedUpdateChannel(const AppEnvironment& environment);

}  // namespace halvoren
