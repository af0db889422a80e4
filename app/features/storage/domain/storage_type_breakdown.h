// The overview's figures of one workspace: the rows of its usage by kind and the filled share of its pool.
//
//   for (const StorageTypeRow& row : storageTypeBreakdown(workspace.byType)) …   // IMAGE, VIDEO, VOICE,
//   FILE, then "other" (kindGroup none) double share = storagePoolShare(used, limit);   // 0…1
//
// Pure; any thread.
#pragma once

#include "halvoren_api/model/users_models.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct StorageTypeRow {
  std::optional<QString> kindGroup;  // none: every kind group the screens do not tell apart
  qint64 bytes = 0;
  qint64 filesCount = 0;
  bool operator==(const StorageTypeRow&) const = default;
};

// The entries of each known group summed (a group may come in several), in display order, a group left out
// when both its sums are 0 or less; then one row of the other groups when either of their sums is above 0.
QList<StorageTypeRow> storageTypeBreakdown(const QList<api::StorageTypeUsage>& byType);

// used / limit clamped to 0…1; 0 for a limit below 1.
double storagePoolShare(qint64 usedBytes, qint64 limitBytes);

}  // namespace halvoren
