// VideoSourceResolver: how a received video is played: from the media cache when it holds the file, else
// downloaded into the cache first when its size is known and within the media budget's video limit, else
// streamed from its URL (unknown size, the limit off, or larger than the limit). With the default limit of
// 30 MiB a 20 MiB video is downloaded and a 40 MiB one streamed. It also runs such a download with progress.
//
//   auto resolver = ref.watch(videoSourceResolverProvider);
//   VideoSourceDecision d = co_await resolver->decide(cacheKey, attachment.sizeBytes);
//   if (d.kind == VideoSourceKind::download) path = co_await resolver->downloadWithProgress(key, onProgress,
//   url);
//
// Neither call throws: a failed lookup counts as not cached, a failed download gives none. The provider's
// resolver reads the budget at each decision. UI thread only.
#pragma once

#include "foundation/async/task.h"
#include "foundation/di/provider.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>

namespace halvoren {

enum class VideoSourceKind { file, download, network };

struct VideoSourceDecision {
  VideoSourceKind kind = VideoSourceKind::network;
  std::optional<QString> path;  // the cached file, with `file` only
  // `network` because the size is known and larger than the member's limit: such a video is never downloaded
  // whole before it plays.
  bool overLimit = false;
  bool operator==(const VideoSourceDecision&) const = default;
};

class VideoSourceResolver {
 public:
  // The cached file of a key, or none.
  using CachedLookup = std::function<QCoro::Task<std::optional<QString>>(QString key)>;
  // The largest video to download before playing; none when the setting is off.
  using VideoLimit = std::function<std::optional<qint64>()>;
  // Downloads `url` into the cache under `key`, reporting (received, total or none); gives the file's path.
  using Progress = std::function<void(std::optional<double>)>;
  using Download = std::function<QCoro::Task<QString>(QString url, QString key, Progress onProgress)>;

  VideoSourceResolver(CachedLookup lookup, VideoLimit limit, Download download);

  QCoro::Task<VideoSourceDecision> decide(QString cacheKey, std::optional<qint64> sizeBytes) const;
  QCoro::Task<std::optional<QString>> downloadWithProgress(QString cacheKey, Progress onProgress,
                                                           QString url) const;

 private:
  CachedLookup lookup_;
  VideoLimit limit_;
  Download download_;
};

std::shared_ptr<VideoSourceResolver> buildVideoSourceResolver(foundation::Ref& ref);

extern const foundation::Provider<std::shared_ptr<VideoSourceResolver>> videoSourceResolverProvider;

}  // namespace halvoren
