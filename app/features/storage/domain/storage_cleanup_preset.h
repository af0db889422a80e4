// StorageCleanupPreset: the overview's ready-made filters for freeing space, each a kind group, an age in
// days and a minimum size — the three filters of the file list.
//
//   const StorageCleanupFilters f = storageCleanupFilters(StorageCleanupPreset::largeVideos);
//   // f.kindGroup == "VIDEO", f.minSizeBytes == 20971520, no age
//
// Plain values; any thread.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

enum class StorageCleanupPreset { olderThanHalfYear, olderThanYear, largeVideos, allButLastMonth };

struct StorageCleanupFilters {
  std::optional<QString> kindGroup;
  std::optional<qint64> olderThanDays;
  std::optional<qint64> minSizeBytes;
  bool operator==(const StorageCleanupFilters&) const = default;
};

// Every preset in display order.
const QList<StorageCleanupPreset>& allStorageCleanupPresets();
StorageCleanupFilters storageCleanupFilters(StorageCleanupPreset preset);
// "olderThanHalfYear", …: the name in widget keys.
QString storageCleanupPresetName(StorageCleanupPreset preset);

}  // namespace halvoren
