// StorageFilesScreen ("My files"): the user's own files in one workspace, page by page, filtered by kind and
// sorted by size or date; files are checked one by one, all at once or — opened from a clean-up preset —
// page by page as they arrive, and deleted together after a confirmation. A tap on a file opens it in the
// media viewer or the file preview (storage_files_screen_opener.h); while files are checked a tap checks.
//
//   auto* screen = new StorageFilesScreen(container, 3, {.kind = u"VIDEO"_s, .minSizeBytes = 20 << 20,
//                                                         .preselect = true});
//
// The list comes from storageFilesControllerProvider of (workspace id, kind, olderThanDays, minSizeBytes),
// which the media viewer opened from here shares. Keys: "storage-files-screen", "storage-sort-button",
// "storage-kind-filter" (and its pills), "storage-select-all", "storage-files-loading",
// "storage-files-error", "storage-files-empty", "storage-files-list" (rows "storage-file-<id>"),
// "storage-selection-bar". UI thread only; the container outlives the screen.
#pragma once

#include "app/core/navigation/app_routes.h"
#include "app/features/storage/data/storage_repository.h"
#include "app/features/storage/domain/storage_files_state.h"
#include "app/features/storage/presentation/storage_files_screen_selection.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/async_value.h"

#include "foundation/async/task.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <memory>

class QStackedLayout;

namespace halvoren {

class HalvorenAppBar;
class KitLabel;
class KitTextButton;
class StorageFileRows;
class StorageFilesController;
class StorageKindFilter;
class StorageSelectionBar;
class VirtualListView;

class StorageFilesScreen : public QWidget {
  Q_OBJECT

 public:
  StorageFilesScreen(foundation::ProviderContainer& container, qint64 workspaceId, StorageFilesFilter filter,
                     QWidget* parent = nullptr);
  ~StorageFilesScreen() override;

  const StorageFilesQuery& key() const { return key_; }
  const StorageFilesSelection& selection() const { return selection_; }
  bool isDeleting() const { return deleting_; }
  VirtualListView* list() const { return list_; }
  StorageFileRows* rows() const { return rows_.get(); }

 private:
  HalvorenAppBar* buildBar();
  void buildSelectAllBar();
  QWidget* buildBody();
  void setUpRows();
  std::shared_ptr<StorageFilesController> controller() const;
  // The state shown: a value that is not being replaced by a reload.
  const StorageFilesState* shownState() const;
  void render();
  void renderBars();
  void schedulePresetSelection();
  void maybeLoadMore();
  void onRowClicked(const QString& key, const QString& part);
  void onRowTap(const api::UserStorageFileResponse& file);
  void toggleFile(qint64 id);
  void resetSelection();
  void changeKind(std::optional<QString> kindGroup);
  static QCoro::Task<> chooseSort(QPointer<StorageFilesScreen> self);
  static QCoro::Task<> confirmDelete(QPointer<StorageFilesScreen> self);

  foundation::ConsumerScope scope_;
  StorageFilesQuery key_;
  StorageFilesSelection selection_;
  bool deleting_ = false;
  foundation::AsyncValue<StorageFilesState> value_;

  StorageKindFilter* kindFilter_ = nullptr;
  QWidget* selectAllBar_ = nullptr;
  KitTextButton* selectAll_ = nullptr;
  QStackedLayout* body_ = nullptr;
  QWidget* loading_ = nullptr;
  KitLabel* message_ = nullptr;
  QWidget* messagePage_ = nullptr;
  VirtualListView* list_ = nullptr;
  std::unique_ptr<StorageFileRows> rows_;
  StorageSelectionBar* selectionBar_ = nullptr;
  bool presetScheduled_ = false;
  bool loadMoreScheduled_ = false;
};

// The label of the delete button: "Delete " + the count + " · " + the size.
QString storageDeleteSelectedLabel(const QWidget* context, qint64 count, qint64 bytes);
// The toast after a deletion: "Freed …" when all were deleted, else "Deleted d of r, freed …".
QString storageDeleteOutcomeText(const QWidget* context, const StorageDeleteOutcome& outcome);

}  // namespace halvoren
