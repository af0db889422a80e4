#include "foundation/ports/multimedia_loader/loaded_video_players.h"

#include "foundation/ports/multimedia_loader/multimedia_library_loader.h"

namespace halvoren::foundation {

VideoPlayerFactory loadedVideoPlayerFactory(std::shared_ptr<MultimediaLibraryLoader> loader,
                                            std::shared_ptr<Clock> clock) {
  return [loader = std::move(loader),
          clock = std::move(clock)](const VideoPlaybackSource& source) -> std::shared_ptr<VideoPlayer> {
    const MultimediaLibraryPorts* ports = loader->ports();
    if (!ports) return nullptr;
    return ports->makeVideoPlayer(source, clock);
  };
}

}  // namespace halvoren::foundation
