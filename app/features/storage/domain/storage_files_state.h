// The values of one workspace's stored file list: a page as the server sends it, the list's state as the
// files controller holds it, the order it is sorted in and what a bulk deletion achieved.
//
//   StorageFilesState state{page.files, page.totalPages > 1};
//   qint64 bytes = state.selectedBytes({42, 43});          // sizes of the loaded files among the ids
//   StorageFilesState busy = state.copyWith(true, false);  // loading more; files and hasMore unchanged
//
// Plain values; any thread.
#pragma once

#include "halvoren_api/model/users_models.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

enum class StorageFilesSort { sizeDesc, dateDesc };

QString toWire(StorageFilesSort sort);  // "SIZE_DESC", "DATE_DESC"
std::optional<StorageFilesSort> storageFilesSortFromWire(const QString& wire);
QString storageFilesSortName(StorageFilesSort sort);  // "sizeDesc", "dateDesc"

struct StorageFilesPage {
  QList<api::UserStorageFileResponse> files;  // in the server's order
  qint64 totalPages = 0;
  bool operator==(const StorageFilesPage&) const = default;
};

struct StorageFilesState {
  QList<api::UserStorageFileResponse> files;  // the pages loaded so far, in the server's order
  bool hasMore = false;
  bool isLoadingMore = false;
  bool loadMoreFailed = false;

  // Only the two flags change; the list and hasMore stay.
  StorageFilesState copyWith(std::optional<bool> isLoadingMore, std::optional<bool> loadMoreFailed) const;
  // The sizes of the loaded files whose id is in `ids`; ids not loaded add nothing.
  qint64 selectedBytes(const QSet<qint64>& ids) const;

  bool operator==(const StorageFilesState&) const = default;
};

struct StorageDeleteOutcome {
  qint64 requested = 0;
  qint64 deleted = 0;
  qint64 freedBytes = 0;
  bool operator==(const StorageDeleteOutcome&) const = default;
};

// The kind groups the storage screens tell apart, in their display order; any other value is "other".
inline const QString kStorageKindImage = QStringLiteral("IMAGE");
inline const QString kStorageKindVideo = QStringLiteral("VIDEO");
inline const QString kStorageKindVoice = QStringLiteral("VOICE");
inline const QString kStorageKindFile = QStringLiteral("FILE");
const QList<QString>& storageKnownKindGroups();

}  // namespace halvoren
