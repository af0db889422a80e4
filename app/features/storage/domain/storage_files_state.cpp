#include "app/features/storage/domain/storage_files_state.h"

namespace halvoren {

QString toWire(StorageFilesSort sort) {
  return sort == StorageFilesSort::dateDesc ? QStringLiteral("DATE_DESC") : QStringLiteral("SIZE_DESC");
}

std::optional<StorageFilesSort> storageFilesSortFromWire(const QString& wire) {
  if (wire == QStringLiteral("SIZE_DESC")) return StorageFilesSort::sizeDesc;
  if (wire == QStringLiteral("DATE_DESC")) return StorageFilesSort::dateDesc;
  return std::nullopt;
}

QString storageFilesSortName(StorageFilesSort sort) {
  return sort == StorageFilesSort::dateDesc ? QStringLiteral("dateDesc") : QStringLiteral("sizeDesc");
}

StorageFilesState StorageFilesState::copyWith(std::optional<bool> loadingMore,
                                              std::optional<bool> moreFailed) const {
  StorageFilesState copy = *this;
  if (loadingMore) copy.isLoadingMore = *loadingMore;
  if (moreFailed) copy.loadMoreFailed = *moreFailed;
  return copy;
}

qint64 StorageFilesState::selectedBytes(const QSet<qint64>& ids) const {
  qint64 sum = 0;
  for (const api::UserStorageFileResponse& file : files) {
    if (ids.contains(file.mediaUploadId)) sum += file.sizeBytes;
  }
  return sum;
}

const QList<QString>& storageKnownKindGroups() {
  static const QList<QString> groups = {kStorageKindImage, kStorageKindVideo, kStorageKindVoice,
                                        kStorageKindFile};
  return groups;
}

}  // namespace halvoren
