// The file list's values: the selected bytes count only loaded files, copyWith touches only the two flags,
// and the sort and preset tables hold the values the server and the file list read.
#include "app/features/storage/domain/storage_files_state.h"
#include "app/features/storage/domain/storage_cleanup_preset.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

api::UserStorageFileResponse storedFile(qint64 id, qint64 size) {
  api::UserStorageFileResponse file;
  file.mediaUploadId = id;
  file.kindGroup = u"IMAGE"_s;
  file.sizeBytes = size;
  return file;
}

TEST(StorageFilesStateTest, SelectedBytesCountOnlyLoadedFiles) {
  const StorageFilesState state{{storedFile(1, 100), storedFile(2, 250), storedFile(3, 4000)}, true};
  EXPECT_EQ(state.selectedBytes({}), 0);
  EXPECT_EQ(state.selectedBytes({2}), 250);
  EXPECT_EQ(state.selectedBytes({1, 3}), 4100);
  EXPECT_EQ(state.selectedBytes({1, 99, 100}), 100) << "ids that are not loaded add nothing";
}

TEST(StorageFilesStateTest, CopyWithChangesOnlyTheFlags) {
  const StorageFilesState state{{storedFile(1, 100)}, true, false, true};
  const StorageFilesState busy = state.copyWith(true, false);
  EXPECT_EQ(busy.files, state.files);
  EXPECT_TRUE(busy.hasMore);
  EXPECT_TRUE(busy.isLoadingMore);
  EXPECT_FALSE(busy.loadMoreFailed);
  const StorageFilesState same = state.copyWith(std::nullopt, std::nullopt);
  EXPECT_EQ(same, state);
}

TEST(StorageFilesStateTest, SortsAndPresetsCarryTheirValues) {
  EXPECT_EQ(toWire(StorageFilesSort::sizeDesc), u"SIZE_DESC"_s);
  EXPECT_EQ(toWire(StorageFilesSort::dateDesc), u"DATE_DESC"_s);
  EXPECT_EQ(storageFilesSortFromWire(u"DATE_DESC"_s), StorageFilesSort::dateDesc);
  EXPECT_EQ(storageFilesSortFromWire(u"date_desc"_s), std::nullopt);

  struct PresetCase {
    StorageCleanupPreset preset;
    StorageCleanupFilters filters;
  };
  const PresetCase cases[] = {
      {StorageCleanupPreset::olderThanHalfYear, {std::nullopt, 180, std::nullopt}},
      {StorageCleanupPreset::olderThanYear, {std::nullopt, 365, std::nullopt}},
      {StorageCleanupPreset::largeVideos, {u"VIDEO"_s, std::nullopt, 20971520}},
      {StorageCleanupPreset::allButLastMonth, {std::nullopt, 30, std::nullopt}},
  };
  ASSERT_EQ(allStorageCleanupPresets().size(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(allStorageCleanupPresets()[i], cases[i].preset);
    EXPECT_EQ(storageCleanupFilters(cases[i].preset), cases[i].filters)
        << storageCleanupPresetName(cases[i].preset).toStdString();
  }
}

}  // namespace
}  // namespace halvoren
