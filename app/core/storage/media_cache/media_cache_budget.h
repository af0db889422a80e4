// MediaCacheBudget: how much the media cache may hold — a total size, a time to live and the size up to
// which videos are cached at all — and how it is stored in the key-value table.
//
//   auto budget = mediaCacheBudgetFromKvMap(rows);        // missing rows: 1 GiB, 30 days, 30 MiB
//   budget = budget.withTtl(std::nullopt);                 // entries kept regardless of age
//
// An absent field lifts that limit (an absent video limit means videos always stream). A stored size limit
// under 1 byte or a time to live under 1 day is read like unreadable text (the default): either would empty
// the whole cache at every trim. A value type.
#pragma once

#include "foundation/async/error.h"

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <chrono>
#include <optional>

namespace halvoren {

class KvDao;

struct MediaCacheBudget {
  static constexpr qint64 defaultMaxBytes = 1073741824;
  static constexpr std::chrono::seconds defaultTtl{30LL * 86400};
  static constexpr qint64 defaultVideoMaxBytes = 31457280;

  std::optional<qint64> maxBytes = defaultMaxBytes;
  std::optional<std::chrono::seconds> ttl = defaultTtl;
  std::optional<qint64> videoMaxBytes = defaultVideoMaxBytes;

  MediaCacheBudget withMaxBytes(std::optional<qint64> value) const;
  MediaCacheBudget withTtl(std::optional<std::chrono::seconds> value) const;
  MediaCacheBudget withVideoMaxBytes(std::optional<qint64> value) const;

  bool operator==(const MediaCacheBudget&) const = default;
};

inline const QString mediaCacheMaxBytesKey = QStringLiteral("settings.media_cache.max_bytes");
inline const QString mediaCacheTtlDaysKey = QStringLiteral("settings.media_cache.ttl_days");
inline const QString mediaCacheVideoMaxBytesKey = QStringLiteral("settings.media_cache.video_max_bytes");
QStringList mediaCacheBudgetKeys();

// A budget value that would make the cache useless (a size limit under 1 byte, a time to live under a day).
class MediaCacheBudgetArgumentError : public Error {
 public:
  using Error::Error;
};

MediaCacheBudget mediaCacheBudgetFromKvMap(const QMap<QString, QString>& map);

}  // namespace halvoren
