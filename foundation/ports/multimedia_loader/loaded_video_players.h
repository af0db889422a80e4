// loadedVideoPlayerFactory: the video player factory that start-up installs: the first video opened opens the
// multimedia library, whose players it then makes; without the library it makes none, and the viewer shows
// each video's poster and its notice.
//
//   VideoPlayerFactory factory = loadedVideoPlayerFactory(loader, clock);
//   std::shared_ptr<VideoPlayer> player = factory(source);   // none without the library
//
// UI thread only; the loader and the clock are held by the factory.
#pragma once

#include "foundation/ports/video_player.h"

#include <memory>

namespace halvoren::foundation {

class Clock;
class MultimediaLibraryLoader;

VideoPlayerFactory loadedVideoPlayerFactory(std::shared_ptr<MultimediaLibraryLoader> loader,
                                            std::shared_ptr<Clock> clock);

}  // namespace halvoren::foundation
