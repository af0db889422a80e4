// The media viewer's platform pieces: the factory of video players (start-up gives the Qt Multimedia one;
// without it the viewer shows each video's poster with a notice that playback is unavailable here).
//
//   overrides.push_back(videoPlayerFactoryProvider.overrideWithValue(QtVideoPlayer::factory(clock)));
//
// UI thread only.
#pragma once

#include "foundation/di/provider.h"
#include "foundation/ports/video_player.h"

namespace halvoren {

extern const foundation::Provider<foundation::VideoPlayerFactory> videoPlayerFactoryProvider;

}  // namespace halvoren
