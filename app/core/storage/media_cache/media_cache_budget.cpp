#include "app/core/storage/media_cache/media_cache_budget.h"

namespace halvoren {

namespace {

// "off" → absent; a decimal integer of at least `minimum` → that value; anything else (also no row) → the
// default.
std::optional<qint64> readLimit(const QMap<QString, QString>& map, const QString& key,
                                std::optional<qint64> fallback, std::optional<qint64> minimum) {
  auto it = map.constFind(key);
  if (it == map.cend()) return fallback;
  if (it.value() == QStringLiteral("off")) return std::nullopt;
  bool ok = false;
  const qint64 value = it.value().toLongLong(&ok);
  if (!ok || (minimum && value < *minimum)) return fallback;
  return value;
}

}  // namespace

MediaCacheBudget MediaCacheBudget::withMaxBytes(std::optional<qint64> value) const {
  MediaCacheBudget copy = *this;
  copy.maxBytes = value;
  return copy;
}

MediaCacheBudget MediaCacheBudget::withTtl(std::optional<std::chrono::seconds> value) const {
  MediaCacheBudget copy = *this;
  copy.ttl = value;
  return copy;
}

MediaCacheBudget MediaCacheBudget::withVideoMaxBytes(std::optional<qint64> value) const {
  MediaCacheBudget copy = *this;
  copy.videoMaxBytes = value;
  return copy;
}

QStringList mediaCacheBudgetKeys() {
  return {mediaCacheMaxBytesKey, mediaCacheTtlDaysKey, mediaCacheVideoMaxBytesKey};
}

MediaCacheBudget mediaCacheBudgetFromKvMap(const QMap<QString, QString>& map) {
  MediaCacheBudget budget;
  budget.maxBytes = readLimit(map, mediaCacheMaxBytesKey, MediaCacheBudget::defaultMaxBytes, 1);
  const auto days = readLimit(map, mediaCacheTtlDaysKey, MediaCacheBudget::defaultTtl.count() / 86400, 1);
  budget.ttl = days ? std::optional(std::chrono::seconds(*days * 86400)) : std::nullopt;
  budget.videoMaxBytes =
      readLimit(map, mediaCacheVideoMaxBytesKey, MediaCacheBudget::defaultVideoMaxBytes, std::nullopt);
  return budget;
}

}  // namespace halvoren
