#include "app/features/storage/domain/storage_cleanup_preset.h"

namespace halvoren {

const QList<StorageCleanupPreset>& allStorageCleanupPresets() {
  static const QList<StorageCleanupPreset> presets = {
      StorageCleanupPreset::olderThanHalfYear, StorageCleanupPreset::olderThanYear,
      StorageCleanupPreset::largeVideos, StorageCleanupPreset::allButLastMonth};
  return presets;
}

StorageCleanupFilters storageCleanupFilters(StorageCleanupPreset preset) {
  switch (preset) {
    case StorageCleanupPreset::olderThanHalfYear:
      return {std::nullopt, 180, std::nullopt};
    case StorageCleanupPreset::olderThanYear:
      return {std::nullopt, 365, std::nullopt};
    case StorageCleanupPreset::largeVideos:
      return {QStringLiteral("VIDEO"), std::nullopt, 20LL * 1024 * 1024};
    case StorageCleanupPreset::allButLastMonth:
      return {std::nullopt, 30, std::nullopt};
  }
  return {};
}

QString storageCleanupPresetName(StorageCleanupPreset preset) {
  switch (preset) {
    case StorageCleanupPreset::olderThanHalfYear:
      return QStringLiteral("olderThanHalfYear");
    case StorageCleanupPreset::olderThanYear:
      return QStringLiteral("olderThanYear");
    case StorageCleanupPreset::largeVideos:
      return QStringLiteral("largeVideos");
    case StorageCleanupPreset::allButLastMonth:
      return QStringLiteral("allButLastMonth");
  }
  return {};
}

}  // namespace halvoren
