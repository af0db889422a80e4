// The figures behind each clean-up preset of a workspace: how many of the user's files the preset's
// filters match there and how many bytes they take.
//
//   const StorageCleanupKey key{workspaceId, StorageCleanupPreset::largeVideos};
//   scope_.watch(storageCleanupPresetSummaryProvider(key), [this](const auto& v) { render(v); });
//
// Auto-dispose: loaded when first watched, again when watched after its last watcher went. UI thread only.
#pragma once

#include "app/features/storage/domain/storage_cleanup_preset.h"

#include "foundation/di/family.h"
#include "foundation/di/family_key.h"
#include "halvoren_api/model/users_models.h"

namespace halvoren {

struct StorageCleanupKey {
  qint64 workspaceId = 0;
  StorageCleanupPreset preset = StorageCleanupPreset::olderThanHalfYear;
  bool operator==(const StorageCleanupKey&) const = default;
};

inline size_t qHash(const StorageCleanupKey& key, size_t seed = 0) {
  return foundation::hashValue(std::make_tuple(key.workspaceId, static_cast<int>(key.preset)), seed);
}

extern const foundation::FutureFamily<api::StorageFilesSummaryResponse, StorageCleanupKey>
    storageCleanupPresetSummaryProvider;

}  // namespace halvoren
