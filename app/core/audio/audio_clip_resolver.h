// AudioClipResolver: turns a clip's URL into a local file for the player, through the media cache, with the
// file extension the player needs.
//
//   QString path = co_await resolver->resolve(url, u"song-audio:7:1"_s, u".m4a"_s);
//
// Without a key the URL's path is the key. With an extension the cached file is copied once to the cached
// path plus the extension (unless it already ends with it, letter case ignored). Download and copy failures
// reach the caller. UI thread only.
#pragma once

#include "foundation/async/task.h"

#include <QtCore/QString>

#include <functional>
#include <optional>

namespace halvoren {

class AudioClipResolver {
 public:
  virtual ~AudioClipResolver() = default;
  virtual QCoro::Task<QString> resolve(QString url, std::optional<QString> cacheKey = std::nullopt,
                                       std::optional<QString> extension = std::nullopt) = 0;
};

// Over the media file cache: `cachedFile(url, key)` gives the path of the cached (or just downloaded) file.
class CacheAudioClipResolver final : public AudioClipResolver {
 public:
  using CachedFileSource = std::function<QCoro::Task<QString>(QString url, QString key)>;

  explicit CacheAudioClipResolver(CachedFileSource cachedFile) : cachedFile_(std::move(cachedFile)) {}

  QCoro::Task<QString> resolve(QString url, std::optional<QString> cacheKey = std::nullopt,
                               std::optional<QString> extension = std::nullopt) override;

 private:
  CachedFileSource cachedFile_;
};

}  // namespace halvoren
