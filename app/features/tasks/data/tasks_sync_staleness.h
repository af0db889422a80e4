// isTasksSyncStale: whether the local task data is older than a day, so the task screens show the staleness
// banner. Without a recorded success the data is not called stale.
//
//   bool stale = isTasksSyncStale(co_await store->readLastSyncOkMs(ws), clock->nowMs());
//
// A pure function.
#pragma once

#include <QtCore/QtGlobal>

#include <optional>

namespace halvoren {

inline constexpr qint64 tasksSyncStaleAfterMs = 86'400'000;

// True exactly when `nowMs` is more than 24 hours after `lastSyncOkMs`.
inline bool isTasksSyncStale(std::optional<qint64> lastSyncOkMs, qint64 nowMs) {
  return lastSyncOkMs && nowMs - *lastSyncOkMs > tasksSyncStaleAfterMs;
}

}  // namespace halvoren
