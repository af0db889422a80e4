// ViewerVideoControllerHost: the video players of one media viewer (or of one video preview body). It
// prepares a player per item on request, shares one preparation between callers, and releases the players of
// items that fall out of the window the viewer keeps.
//
//   ViewerVideoControllerHost host({.playerFactory = factory, .authHeaders = headersFor,
//                                   .sourceResolver = resolver});
//   std::shared_ptr<VideoPlayer> p = co_await host.ensure(item, {.allowDownload = false}).toTask();
//   host.retain({u"42:0"_s});                 // every other player is disposed
//
// Failures (headers, download, initialisation) never escape ensure: it gives no player and prints one line
// beginning with "[VID] ". Without a player factory no player is ever made (a platform without in-app video).
// The request headers are asked per URL, so the media token only goes where the headers function allows; a
// cached video whose URL needs them is downloaded with them and played from its file (the player sends none),
// and never prepared ahead without download; one whose size passes the member's video limit is not
// downloaded at all (isTooLargeToPlay).
// UI thread only; a preparation still running when the host is gone disposes its own player.
#pragma once

#include "app/features/chat/application/outbox/video_source_resolver.h"
#include "app/features/chat/presentation/media_viewer/media_item.h"

#include "foundation/async/shared_future.h"
#include "foundation/ports/video_player.h"

#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QSet>

#include <functional>
#include <memory>
#include <optional>

namespace halvoren {

struct ViewerVideoHostConfig {
  foundation::VideoPlayerFactory playerFactory;
  // The video preview body's player of its own local file; takes the place of playerFactory when set.
  std::function<std::shared_ptr<foundation::VideoPlayer>()> filePlayerFactory;
  std::function<QCoro::Task<QMap<QString, QString>>(QString url)> authHeaders;
  std::shared_ptr<VideoSourceResolver> sourceResolver;
};

struct VideoEnsureOptions {
  bool allowDownload = true;
  std::optional<foundation::Duration> initialSeek;
  VideoSourceResolver::Progress onDownloadProgress;
};

class ViewerVideoControllerHost {
 public:
  using PlayerFuture = foundation::SharedFuture<std::shared_ptr<foundation::VideoPlayer>>;

  explicit ViewerVideoControllerHost(ViewerVideoHostConfig config);
  ~ViewerVideoControllerHost();
  ViewerVideoControllerHost(const ViewerVideoControllerHost&) = delete;
  ViewerVideoControllerHost& operator=(const ViewerVideoControllerHost&) = delete;

  static QString keyFor(const MediaItem& item) { return viewerItemKey(item); }

  // The prepared player, or the preparation under way, or a new one; resolves to null when none can be had.
  PlayerFuture ensure(const MediaItem& item, VideoEnsureOptions options = {});
  // The prepared player of the item; null while none is.
  std::shared_ptr<foundation::VideoPlayer> controllerFor(const MediaItem& item) const;
  // Whether the item got no player because it needs the media token (the platform's player cannot stream
  // it) and is larger than the member's video limit (so it is not downloaded whole before it plays).
  bool isTooLargeToPlay(const MediaItem& item) const;
  void retain(const QSet<QString>& keys);
  void dispose();

  bool canPlay() const { return config_.playerFactory || config_.filePlayerFactory; }
  QList<QString> hostedKeys() const { return videos_.keys(); }

  struct Hosted {
    std::shared_ptr<foundation::VideoPlayer> player;
    std::optional<PlayerFuture> pending;
    bool disposed = false;
    bool tooLarge = false;
  };

 private:
  static QCoro::Task<std::shared_ptr<foundation::VideoPlayer>> prepare(std::shared_ptr<Hosted> hosted,
                                                                       ViewerVideoHostConfig config,
                                                                       MediaItem item,
                                                                       VideoEnsureOptions options);

  ViewerVideoHostConfig config_;
  QHash<QString, std::shared_ptr<Hosted>> videos_;
};

}  // namespace halvoren
