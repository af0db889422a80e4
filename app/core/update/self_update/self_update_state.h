// SelfUpdateState: where self-update stands (idle, checking, downloading with its progress, ready to
// relaunch, failed with a kind…), and SelfUpdateFailure, what a failed attempt reports.
//
//   auto s = SelfUpdateState::downloading(5'242'880, 10'485'760);
//   s.fraction();                                     // 0.5
//   SelfUpdateState::failed({SelfUpdateFailureKind::noRelease}, std::nullopt);
//
// Immutable values compared by value; any thread.
#pragma once

#include "app/core/update/release_manifest.h"

#include <QtCore/QString>

#include <algorithm>
#include <optional>

namespace halvoren {

enum class SelfUpdateFailureKind {
  noRelease,
  unsupported,
  notWritable,
  checksumMismatch,
  downloadFailed,
  installFailed,
  signatureMismatch,
  permissionDenied,
  // The download stopped because the AppImage's disk has no room left for it.
  diskFull,
  // The release file, its digest right, cannot take the AppImage's place: it is no AppImage, or one for
  // another kind of processor. The same file would be refused again: the download page is the way on.
  notAnAppImage,
  otherProcessor,
  // The release file passed the size limit of a release: the same file would again.
  tooLarge,
  // The release was started and did not show its first screen here: this start follows that (told once),
  // or an earlier one did. The same file would fail again: the download page is the way on.
  didNotStart,
  earlierDidNotStart,
};

struct SelfUpdateFailure {
  SelfUpdateFailureKind kind = SelfUpdateFailureKind::installFailed;
  std::optional<QString> detail;
  // The text of the error behind the failure, when there was one.
  std::optional<QString> error;

  bool operator==(const SelfUpdateFailure&) const = default;
};

enum class SelfUpdateStateKind {
  idle,
  checking,
  awaitingPermission,
  downloading,
  verifying,
  installing,
  readyToRelaunch,
  failed
};

struct SelfUpdateState {
  SelfUpdateStateKind kind = SelfUpdateStateKind::idle;
  // downloading: bytes so far and the expected total (-1 when unknown).
  qint64 received = 0;
  qint64 total = -1;
  // readyToRelaunch
  QString version;
  bool relaunchFailed = false;
  // failed
  std::optional<SelfUpdateFailure> failure;
  std::optional<ReleaseChannelEntry> release;

  static SelfUpdateState idle() { return {}; }
  static SelfUpdateState of(SelfUpdateStateKind kind) {
    SelfUpdateState s;
    s.kind = kind;
    return s;
  }
  static SelfUpdateState downloading(qint64 received, qint64 total) {
    SelfUpdateState s = of(SelfUpdateStateKind::downloading);
    s.received = received;
    s.total = total;
    return s;
  }
  static SelfUpdateState readyToRelaunch(QString version, bool relaunchFailed = false) {
    SelfUpdateState s = of(SelfUpdateStateKind::readyToRelaunch);
    s.version = std::move(version);
    s.relaunchFailed = relaunchFailed;
    return s;
  }
  static SelfUpdateState failed(SelfUpdateFailure failure, std::optional<ReleaseChannelEntry> release) {
    SelfUpdateState s = of(SelfUpdateStateKind::failed);
    s.failure = std::move(failure);
    s.release = std::move(release);
    return s;
  }

  // received ÷ total clamped to 0–1; none while the total is unknown.
  std::optional<double> fraction() const {
    if (total < 1) return std::nullopt;
    return std::clamp(static_cast<double>(received) / static_cast<double>(total), 0.0, 1.0);
  }

  bool operator==(const SelfUpdateState&) const = default;
};

}  // namespace halvoren
