// SyncStatus: how a retry loop's last pass went, as list screens show it ("Updating…", "Connecting…").
//
//   if (status.phase == SyncPhase::offline) showRetrying(status.lastError);
//   listStatus->set(SyncStatus::syncingStatus());
//
// `lastError` is set only with `offline`. `synced` says that a pass of the list's loop has succeeded: the list
// holds the server's rows, not only the stored ones (a count taken from it before then is still coming in).
// Two statuses are equal when their phases and `synced` are equal and they carry the same failure object, so
// every new network failure is a change. Immutable value; UI thread only for the failure it carries.
#pragma once

#include <exception>

namespace halvoren {

// idle: nothing running, the last pass succeeded, or it failed for a reason other than the network.
// syncing: a pass runs and no pass of the loop has succeeded yet.
// offline: the last pass failed because the server was unreachable; a retry is scheduled.
enum class SyncPhase { idle, syncing, offline };

struct SyncStatus {
  SyncPhase phase = SyncPhase::idle;
  std::exception_ptr lastError;
  bool synced = false;

  static SyncStatus idleStatus() { return {}; }
  static SyncStatus syncingStatus() { return {SyncPhase::syncing, nullptr, false}; }
  static SyncStatus offlineStatus(std::exception_ptr failure) {
    return {SyncPhase::offline, std::move(failure), false};
  }

  bool operator==(const SyncStatus&) const = default;
};

}  // namespace halvoren
