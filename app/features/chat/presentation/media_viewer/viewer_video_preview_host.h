// ViewerVideoPreviewHost: the file preview's video, played by the media viewer's own video page: the page of
// one downloaded file, current and playing by itself once the client's video player has opened the file.
//
//   registerChatFilePreviewScreens(*registry, viewerVideoPreviewHost);   // app/main, at start-up
//   QWidget* page = co_await host->ensure(path, body);   // none: the player refused the file, or none exists
//
// One host plays one file and owns its player, which is disposed with the host. UI thread only.
#pragma once

#include "app/features/chat/presentation/file_preview/video_preview_body.h"

#include "foundation/ports/video_player.h"

#include <memory>

namespace halvoren {

namespace foundation {
class ProviderContainer;
}  // namespace foundation

class ViewerVideoControllerHost;

class ViewerVideoPreviewHost final : public VideoPreviewHost {
 public:
  // Without a player factory (a platform without in-app video) no file ever plays.
  explicit ViewerVideoPreviewHost(foundation::VideoPlayerFactory players);
  ~ViewerVideoPreviewHost() override;

  QCoro::Task<QWidget*> ensure(QString path, QWidget* parent) override;

 private:
  foundation::VideoPlayerFactory players_;
  std::unique_ptr<ViewerVideoControllerHost> host_;
};

// A host over the client's video player factory (videoPlayerFactoryProvider).
std::shared_ptr<VideoPreviewHost> viewerVideoPreviewHost(foundation::ProviderContainer& container);

}  // namespace halvoren
