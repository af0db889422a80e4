#include "app/features/storage/presentation/storage_files_screen_selection.h"

namespace halvoren {
namespace {

QList<api::UserStorageFileResponse> selectionFiles(std::initializer_list<qint64> ids) {
  QList<api::UserStorageFileResponse> files;
  for (qint64 id : ids) {
    api::UserStorageFileResponse file;
    file.mediaUploadId = id;
    files.append(file);
  }
  return files;
}

TEST(StorageFilesSelectionTest, PreselectionChecksEachPageAsItArrivesButNeverAFileUncheckedByHand) {
  StorageFilesSelection selection(true);
  const auto firstPage = selectionFiles({5, 4, 3});
  selection.addAll(selection.presetCandidates(firstPage));
  EXPECT_EQ(selection.ids(), (QList<qint64>{5, 4, 3}));
  EXPECT_TRUE(selection.presetCandidates(firstPage).isEmpty()) << "a build with nothing new checks nothing";

  selection.toggle(4);
  EXPECT_TRUE(selection.uncheckedByHand(4));
  const auto twoPages = selectionFiles({5, 4, 3, 2, 1});
  EXPECT_EQ(selection.presetCandidates(twoPages), (QList<qint64>{2, 1}));
  selection.addAll(selection.presetCandidates(twoPages));
  EXPECT_FALSE(selection.contains(4));
  EXPECT_EQ(selection.ids(), (QList<qint64>{5, 3, 2, 1}));

  selection.toggle(4);  // checked again by hand: it counts as checked last
  EXPECT_EQ(selection.ids(), (QList<qint64>{5, 3, 2, 1, 4}));
  EXPECT_FALSE(selection.uncheckedByHand(4));
}

TEST(StorageFilesSelectionTest, ResetAndDeselectAllEndPreselection) {
  const auto files = selectionFiles({1, 2});
  {
    StorageFilesSelection selection(true);
    selection.reset();  // a new kind or sort
    EXPECT_FALSE(selection.presetSelectAll());
    EXPECT_TRUE(selection.presetCandidates(files).isEmpty());
  }
  {
    StorageFilesSelection selection(true);
    selection.addAll(selection.presetCandidates(files));
    ASSERT_TRUE(selection.allSelected(files));
    selection.toggleSelectAll(files);  // "Deselect all"
    EXPECT_TRUE(selection.isEmpty());
    EXPECT_TRUE(selection.presetCandidates(selectionFiles({1, 2, 3})).isEmpty());
  }
  {
    StorageFilesSelection selection(false);
    EXPECT_TRUE(selection.presetCandidates(files).isEmpty()) << "without a preset nothing is checked";
  }
}

TEST(StorageFilesSelectionTest, SelectAllChecksTheLoadedFilesAndForgetsWhatWasUncheckedByHand) {
  struct Case {
    const char* name;
    QList<qint64> checked;
    QList<qint64> loaded;
    bool allSelected;
  };
  const Case cases[] = {
      {"nothing checked", {}, {1, 2, 3}, false},
      {"some checked", {2}, {1, 2, 3}, false},
      {"all checked", {3, 1, 2}, {1, 2, 3}, true},
      {"as many checked but one not loaded", {1, 2, 9}, {1, 2, 3}, false},
      {"more checked than loaded", {1, 2, 3, 9}, {1, 2, 3}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QList<api::UserStorageFileResponse> loaded;
    for (qint64 id : c.loaded) loaded.append(selectionFiles({id}));
    StorageFilesSelection selection;
    selection.addAll(c.checked);
    EXPECT_EQ(selection.allSelected(loaded), c.allSelected);
  }

  StorageFilesSelection selection;
  const auto files = selectionFiles({1, 2, 3});
  selection.toggle(2);
  selection.toggle(2);  // unchecked by hand
  ASSERT_TRUE(selection.uncheckedByHand(2));
  selection.toggle(3);
  selection.toggleSelectAll(files);
  EXPECT_EQ(selection.ids(), (QList<qint64>{3, 1, 2}));
  EXPECT_FALSE(selection.uncheckedByHand(2));
  selection.toggleSelectAll(files);
  EXPECT_TRUE(selection.isEmpty());
}

}  // namespace
}  // namespace halvoren
