// showStorageSortSheet: the sheet "Sort" of the stored file list: "Largest first" and "Newest first" in one
// card, the current order checked. A tap closes it with that order (the current one too); closing it
// otherwise gives none.
//
//   std::optional<StorageFilesSort> sort = co_await showStorageSortSheet(this, StorageFilesSort::sizeDesc);
//
// Keys: "storage-sort-sizeDesc", "storage-sort-dateDesc" (the kit's choice sheet). UI thread only; the
// caller checks its own lifetime after the co_await.
#pragma once

#include "app/features/storage/domain/storage_files_state.h"

#include "foundation/async/task.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <optional>

namespace halvoren {

QCoro::Task<std::optional<StorageFilesSort>> showStorageSortSheet(QPointer<QWidget> context,
                                                                  StorageFilesSort current);

}  // namespace halvoren
