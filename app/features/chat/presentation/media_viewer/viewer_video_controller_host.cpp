#include "app/features/chat/presentation/media_viewer/viewer_video_controller_host.h"

#include "app/core/errors/error_description.h"

#include "foundation/async/debug_print.h"

#include <QtCore/QUrl>

namespace halvoren {

namespace {

void printVideoFailure(const QString& step, std::exception_ptr error) {
  foundation::debugPrint(QStringLiteral("[VID] ") + step + QStringLiteral(" | ") + describeError(error));
}

void releasePlayer(const std::shared_ptr<ViewerVideoControllerHost::Hosted>& hosted) {
  hosted->disposed = true;
  if (auto player = std::move(hosted->player)) player->dispose();
  hosted->player.reset();
}

}  // namespace

ViewerVideoControllerHost::ViewerVideoControllerHost(ViewerVideoHostConfig config)
    : config_(std::move(config)) {}

ViewerVideoControllerHost::~ViewerVideoControllerHost() { dispose(); }

ViewerVideoControllerHost::PlayerFuture ViewerVideoControllerHost::ensure(const MediaItem& item,
                                                                          VideoEnsureOptions options) {
  auto& hosted = videos_[keyFor(item)];
  if (!hosted) hosted = std::make_shared<Hosted>();
  if (hosted->player) return PlayerFuture::value(hosted->player);
  if (hosted->pending) return *hosted->pending;
  PlayerFuture future(prepare(hosted, config_, item, std::move(options)));
  // A preparation that finished at once has cleared pending already; only a running one is remembered.
  if (!future.isReady()) hosted->pending = future;
  return future;
}

QCoro::Task<std::shared_ptr<foundation::VideoPlayer>> ViewerVideoControllerHost::prepare(
    std::shared_ptr<Hosted> hosted, ViewerVideoHostConfig config, MediaItem item,
    VideoEnsureOptions options) {
  if (!config.playerFactory && !config.filePlayerFactory)
    co_return std::shared_ptr<foundation::VideoPlayer>();
  QMap<QString, QString> headers;
  if (config.authHeaders) {
    std::exception_ptr failure;
    try {
      headers = co_await config.authHeaders(item.url);
    } catch (...) {
      failure = std::current_exception();
    }
    if (failure) {
      printVideoFailure(QStringLiteral("viewer authHeaders FAILED"), failure);
      headers.clear();
    }
  }
  foundation::VideoPlaybackSource source{.uri = item.url, .isFile = false, .headers = headers};
  if (config.sourceResolver && item.videoCacheKey) {
    const VideoSourceDecision decision =
        co_await config.sourceResolver->decide(*item.videoCacheKey, item.sizeBytes);
    if (decision.kind == VideoSourceKind::file && decision.path) {
      source = {.uri = *decision.path, .isFile = true, .headers = {}};
    } else if (decision.kind == VideoSourceKind::download && options.allowDownload) {
      const std::optional<QString> path = co_await config.sourceResolver->downloadWithProgress(
          *item.videoCacheKey, options.onDownloadProgress, item.url);
      if (!path) {
        hosted->pending.reset();
        co_return std::shared_ptr<foundation::VideoPlayer>();
      }
      source = {.uri = *path, .isFile = true, .headers = {}};
    }
    // The platform's player sends no request headers, so a stream that needs the media token would show
    // only its poster: such a video is downloaded into the cache with the token and played from there. A
    // neighbour prepared ahead is not downloaded unasked; its page downloads it when it plays.
    if (!source.isFile && !source.headers.isEmpty() && !config.filePlayerFactory) {
      // Over the member's video limit it would be downloaded whole before anything plays, which the limit
      // is there to prevent: the page says it is too large to play here instead.
      if (decision.overLimit) {
        hosted->tooLarge = true;
        hosted->pending.reset();
        co_return std::shared_ptr<foundation::VideoPlayer>();
      }
      std::optional<QString> path;
      if (options.allowDownload) {
        path = co_await config.sourceResolver->downloadWithProgress(*item.videoCacheKey,
                                                                    options.onDownloadProgress, item.url);
      }
      if (!path) {
        hosted->pending.reset();
        co_return std::shared_ptr<foundation::VideoPlayer>();
      }
      source = {.uri = *path, .isFile = true, .headers = {}};
    }
  }
  if (hosted->disposed) co_return std::shared_ptr<foundation::VideoPlayer>();
  std::shared_ptr<foundation::VideoPlayer> player =
      config.filePlayerFactory ? config.filePlayerFactory() : config.playerFactory(source);
  if (!player) {
    hosted->pending.reset();
    co_return std::shared_ptr<foundation::VideoPlayer>();
  }
  std::exception_ptr failure;
  try {
    co_await player->initialize();
    if (!hosted->disposed && options.initialSeek && options.initialSeek->count() > 0) {
      co_await player->seekTo(*options.initialSeek);
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    printVideoFailure(QStringLiteral("viewer init FAILED"), failure);
    player->dispose();
    hosted->pending.reset();
    co_return std::shared_ptr<foundation::VideoPlayer>();
  }
  if (hosted->disposed) {
    player->dispose();
    co_return std::shared_ptr<foundation::VideoPlayer>();
  }
  hosted->player = player;
  hosted->pending.reset();
  co_return player;
}

bool ViewerVideoControllerHost::isTooLargeToPlay(const MediaItem& item) const {
  auto it = videos_.constFind(keyFor(item));
  return it != videos_.cend() && it.value()->tooLarge;
}

std::shared_ptr<foundation::VideoPlayer> ViewerVideoControllerHost::controllerFor(
    const MediaItem& item) const {
  auto it = videos_.constFind(keyFor(item));
  return it == videos_.cend() ? nullptr : it.value()->player;
}

void ViewerVideoControllerHost::retain(const QSet<QString>& keys) {
  for (auto it = videos_.begin(); it != videos_.end();) {
    if (keys.contains(it.key())) {
      ++it;
      continue;
    }
    releasePlayer(it.value());
    it = videos_.erase(it);
  }
}

void ViewerVideoControllerHost::dispose() {
  for (const auto& hosted : std::as_const(videos_)) releasePlayer(hosted);
  videos_.clear();
}

}  // namespace halvoren
