#include "app/features/storage/presentation/device_cache_labels.h"

#include "app/features/storage/domain/storage_format.h"
#include "app/l10n/storage_strings.h"

namespace halvoren {

namespace {

constexpr qint64 kDeviceCacheSecondsPerDay = 86400;

}  // namespace

const QList<MediaCacheTtl>& mediaCacheTtlOptions() {
  static const QList<MediaCacheTtl> options = {std::chrono::seconds(3 * kDeviceCacheSecondsPerDay),
                                               std::chrono::seconds(7 * kDeviceCacheSecondsPerDay),
                                               std::chrono::seconds(30 * kDeviceCacheSecondsPerDay),
                                               std::nullopt};
  return options;
}

const QList<std::optional<qint64>>& mediaCacheMaxBytesOptions() {
  static const QList<std::optional<qint64>> options = {524288000, 1073741824, 2147483648, std::nullopt};
  return options;
}

const QList<std::optional<qint64>>& videoCacheMaxBytesOptions() {
  static const QList<std::optional<qint64>> options = {10485760, 31457280, 52428800, 104857600, std::nullopt};
  return options;
}

QString mediaCacheTtlLabel(MediaCacheTtl ttl, const StorageStrings& texts) {
  if (!ttl) return texts.mediaCacheAlways();
  return texts.storageCacheTtlDays(ttl->count() / kDeviceCacheSecondsPerDay);
}

QString mediaCacheMaxBytesLabel(std::optional<qint64> bytes, const StorageStrings& texts) {
  return bytes ? formatStorageSize(*bytes, texts) : StorageStrings(texts).mediaCacheNoLimit();
}

QString videoCacheMaxBytesLabel(std::optional<qint64> bytes, const StorageStrings& texts) {
  return bytes ? formatStorageSize(*bytes, texts) : StorageStrings(texts).mediaCacheVideoOff();
}

}  // namespace halvoren
