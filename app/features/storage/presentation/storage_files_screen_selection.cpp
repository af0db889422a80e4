#include "app/features/storage/presentation/storage_files_screen_selection.h"

namespace halvoren {

QList<qint64> StorageFilesSelection::presetCandidates(
    const QList<api::UserStorageFileResponse>& files) const {
  QList<qint64> out;
  if (!presetSelectAll_) return out;
  for (const api::UserStorageFileResponse& file : files) {
    const qint64 id = file.mediaUploadId;
    if (!set_.contains(id) && !unchecked_.contains(id) && !out.contains(id)) out.append(id);
  }
  return out;
}

void StorageFilesSelection::addAll(const QList<qint64>& ids) {
  for (qint64 id : ids) {
    if (set_.contains(id)) continue;
    set_.insert(id);
    ids_.append(id);
  }
}

void StorageFilesSelection::toggle(qint64 id) {
  if (set_.contains(id)) {
    set_.remove(id);
    ids_.removeOne(id);
    unchecked_.insert(id);
    return;
  }
  set_.insert(id);
  ids_.append(id);
  unchecked_.remove(id);
}

bool StorageFilesSelection::allSelected(const QList<api::UserStorageFileResponse>& files) const {
  if (ids_.size() < files.size()) return false;
  for (const api::UserStorageFileResponse& file : files) {
    if (!set_.contains(file.mediaUploadId)) return false;
  }
  return true;
}

void StorageFilesSelection::toggleSelectAll(const QList<api::UserStorageFileResponse>& files) {
  if (allSelected(files)) {
    reset();
    return;
  }
  unchecked_.clear();
  QList<qint64> all;
  all.reserve(files.size());
  for (const api::UserStorageFileResponse& file : files) all.append(file.mediaUploadId);
  addAll(all);
}

void StorageFilesSelection::reset() {
  presetSelectAll_ = false;
  unchecked_.clear();
  set_.clear();
  ids_.clear();
}

}  // namespace halvoren
