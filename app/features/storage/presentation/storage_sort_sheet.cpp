#include "app/features/storage/presentation/storage_sort_sheet.h"

#include "app/core/ui/pickers/choice_sheet.h"
#include "app/l10n/storage_files_strings.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QCoro::Task<std::optional<StorageFilesSort>> showStorageSortSheet(QPointer<QWidget> context,
                                                                  StorageFilesSort current) {
  if (!context) co_return std::nullopt;
  const StorageFilesStrings s = StorageFilesStrings::of(context);
  const QList<std::pair<StorageFilesSort, QString>> orders = {
      {StorageFilesSort::sizeDesc, s.storageFilesSortLargestFirst()},
      {StorageFilesSort::dateDesc, s.storageFilesSortNewestFirst()},
  };
  QList<ChoiceSheetOption> options;
  for (const auto& [sort, label] : orders) {
    options.append({label, u"storage-sort-"_s + storageFilesSortName(sort), sort == current});
  }
  const std::optional<int> picked = co_await showChoiceSheet(context, s.storageFilesSort(), options);
  if (!picked) co_return std::nullopt;
  co_return orders.at(*picked).first;
}

}  // namespace halvoren
