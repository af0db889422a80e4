// UpdateCheckResult: what one update check found, with the local time it was made; UpdateCheckState: the last
// result and whether a check runs.
//
//   if (result.kind == UpdateCheckKind::available) showBanner(result.release->version);
//   UpdateCheckResult::unavailable(UpdateUnavailableReason::network, clock.now());
//
// Immutable values compared by value; any thread.
#pragma once

#include "app/core/update/release_manifest.h"
#include "foundation/time/date_time.h"

#include <optional>

namespace halvoren {

enum class UpdateCheckKind { available, upToDate, unavailable };

enum class UpdateUnavailableReason {
  channelUnsupported,
  versionUnknown,
  malformedManifest,
  channelMissing,
  network,
  unknown
};

struct UpdateCheckResult {
  UpdateCheckKind kind = UpdateCheckKind::unavailable;
  foundation::DateTime checkedAt;
  std::optional<ReleaseChannelEntry> release;     // available only
  std::optional<UpdateUnavailableReason> reason;  // unavailable only

  static UpdateCheckResult available(ReleaseChannelEntry release, foundation::DateTime at) {
    return {UpdateCheckKind::available, at, std::move(release), std::nullopt};
  }
  static UpdateCheckResult upToDate(foundation::DateTime at) {
    return {UpdateCheckKind::upToDate, at, {}, {}};
  }
  static UpdateCheckResult unavailable(UpdateUnavailableReason why, foundation::DateTime at) {
    return {UpdateCheckKind::unavailable, at, std::nullopt, why};
  }

  bool operator==(const UpdateCheckResult&) const = default;
};

struct UpdateCheckState {
  std::optional<UpdateCheckResult> result;  // none before the first check
  bool checking = false;

  bool operator==(const UpdateCheckState&) const = default;
};

}  // namespace halvoren
