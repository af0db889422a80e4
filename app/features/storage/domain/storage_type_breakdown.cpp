#include "app/features/storage/domain/storage_type_breakdown.h"

#include "app/features/storage/domain/storage_files_state.h"

#include <algorithm>

namespace halvoren {

QList<StorageTypeRow> storageTypeBreakdown(const QList<api::StorageTypeUsage>& byType) {
  QList<StorageTypeRow> rows;
  for (const QString& group : storageKnownKindGroups()) {
    StorageTypeRow row{group, 0, 0};
    for (const api::StorageTypeUsage& usage : byType) {
      if (usage.kindGroup != group) continue;
      row.bytes += usage.bytesUsed;
      row.filesCount += usage.filesCount;
    }
    if (row.bytes > 0 || row.filesCount > 0) rows.append(row);
  }
  StorageTypeRow other{std::nullopt, 0, 0};
  for (const api::StorageTypeUsage& usage : byType) {
    if (storageKnownKindGroups().contains(usage.kindGroup)) continue;
    other.bytes += usage.bytesUsed;
    other.filesCount += usage.filesCount;
  }
  if (other.bytes > 0 || other.filesCount > 0) rows.append(other);
  return rows;
}

double storagePoolShare(qint64 usedBytes, qint64 limitBytes) {
  if (limitBytes < 1) return 0;
  return std::clamp(static_cast<double>(usedBytes) / static_cast<double>(limitBytes), 0.0, 1.0);
}

}  // namespace halvoren
