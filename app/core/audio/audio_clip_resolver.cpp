#include "app/core/audio/audio_clip_resolver.h"

#include "foundation/async/error.h"

#include <QtCore/QFile>
#include <QtCore/QUrl>

namespace halvoren {

QCoro::Task<QString> CacheAudioClipResolver::resolve(QString url, std::optional<QString> cacheKey,
                                                     std::optional<QString> extension) {
  auto source = cachedFile_;
  const QString key = cacheKey.value_or(QUrl(url).path());
  const QString cached = co_await source(url, key);
  if (!extension || extension->isEmpty()) co_return cached;
  if (cached.toLower().endsWith(extension->toLower())) co_return cached;
  const QString target = cached + *extension;
  if (!QFile::exists(target) && !QFile::copy(cached, target))
    throw Error(QStringLiteral("could not copy the audio clip to ") + target);
  co_return target;
}

}  // namespace halvoren
