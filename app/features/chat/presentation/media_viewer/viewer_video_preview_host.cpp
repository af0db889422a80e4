#include "app/features/chat/presentation/media_viewer/viewer_video_preview_host.h"

#include "app/features/chat/application/media_viewer_providers.h"
#include "app/features/chat/presentation/media_viewer/media_viewer_video_page.h"
#include "app/features/chat/presentation/media_viewer/viewer_video_controller_host.h"
#include "app/l10n/chat_media_viewer_strings.h"

#include "foundation/di/provider_container.h"

#include <QtCore/QPointer>

namespace halvoren {

ViewerVideoPreviewHost::ViewerVideoPreviewHost(foundation::VideoPlayerFactory players)
    : players_(std::move(players)) {}

ViewerVideoPreviewHost::~ViewerVideoPreviewHost() = default;

QCoro::Task<QWidget*> ViewerVideoPreviewHost::ensure(QString path, QWidget* parent) {
  QPointer<QWidget> guard(parent);
  const MediaItem item{.kind = MediaItemKind::video, .messageId = 0, .mediaIndex = 0, .url = path};
  if (!host_) {
    ViewerVideoHostConfig config;
    // The file is on disk already: the player opens it there, whatever the host would resolve for an item.
    if (foundation::VideoPlayerFactory players = players_) {
      config.filePlayerFactory = [players, path] {
        return players(foundation::VideoPlaybackSource{.uri = path, .isFile = true});
      };
    }
    host_ = std::make_unique<ViewerVideoControllerHost>(std::move(config));
  }
  const std::shared_ptr<foundation::VideoPlayer> player = co_await host_->ensure(item);
  if (!player || !guard) co_return nullptr;
  const ChatMediaViewerStrings strings = ChatMediaViewerStrings::of(guard.data());
  auto* page = new MediaViewerVideoPage(item, host_.get(), nullptr,
                                        {.unavailableText = strings.mediaViewerVideoUnavailable(),
                                         .cannotPlayText = strings.mediaViewerVideoCannotPlay()},
                                        guard.data());
  page->setCurrent(true, /*autoplay*/ true);
  co_return page;
}

std::shared_ptr<VideoPreviewHost> viewerVideoPreviewHost(foundation::ProviderContainer& container) {
  return std::make_shared<ViewerVideoPreviewHost>(container.read(videoPlayerFactoryProvider));
}

}  // namespace halvoren
