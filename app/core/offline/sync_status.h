// SyncStatus: how a retry loop's last pass went, as list screens show it ("Updating…", "Connecting…").
//
//   if (status.phase == SyncPhase::offline) showRetrying(status.lastError);
//   listStatus->set(SyncStatus::syncingStatus());
//
// `lastError` is set only with `offline`. Two statuses are equal when their phases are equal and they carry
// the same failure object, so every new network failure is a change. Immutable value; UI thread only for the
// failure it carries.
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

  static SyncStatus idleStatus() { return {}; }
  static SyncStatus syncingStatus() { return {SyncPhase::syncing, nullptr}; }
  static SyncStatus offlineStatus(std::exception_ptr failure) {
    return {SyncPhase::offline, std::move(failure)};
  }

  bool operator==(const SyncStatus&) const = default;
};

}  // namespace halvoren
