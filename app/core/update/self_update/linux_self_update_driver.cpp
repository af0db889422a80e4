#include "app/core/update/self_update/linux_self_update_driver.h"

#include <cerrno>
#include <cstring>

namespace halvoren {

namespace {

// A file step that failed for want of room passes the system's text for ENOSPC on (the write of the
// download itself is told apart by the installer).
bool saysDiskIsFull(const QString& error) {
  return error.contains(qt_error_string(ENOSPC), Qt::CaseInsensitive) ||
         error.contains(QString::fromLocal8Bit(std::strerror(ENOSPC)), Qt::CaseInsensitive);
}

}  // namespace

SelfUpdateState LinuxSelfUpdateDriver::stateOf(const InstallResult& result,
                                               const ReleaseChannelEntry& release) {
  const auto failed = [&](SelfUpdateFailureKind kind, std::optional<QString> detail = std::nullopt,
                          std::optional<QString> error = std::nullopt) {
    return SelfUpdateState::failed(SelfUpdateFailure{kind, std::move(detail), std::move(error)}, release);
  };
  switch (result.kind) {
    case InstallResultKind::succeeded:
      return SelfUpdateState::readyToRelaunch(result.version);
    case InstallResultKind::cancelled:
      return SelfUpdateState::idle();
    case InstallResultKind::failed:
      if (saysDiskIsFull(result.error))
        return failed(SelfUpdateFailureKind::diskFull, std::nullopt, result.error);
      return failed(SelfUpdateFailureKind::installFailed, QStringLiteral("install"), result.error);
    case InstallResultKind::downloadFailed:
      if (saysDiskIsFull(result.error))
        return failed(SelfUpdateFailureKind::diskFull, std::nullopt, result.error);
      return failed(SelfUpdateFailureKind::downloadFailed, std::nullopt, result.error);
    case InstallResultKind::diskFull:
      return failed(SelfUpdateFailureKind::diskFull, std::nullopt, result.error);
    case InstallResultKind::tooLarge:
      return failed(SelfUpdateFailureKind::tooLarge, std::nullopt, result.error);
    case InstallResultKind::notAnAppImage:
      return failed(SelfUpdateFailureKind::notAnAppImage, std::nullopt, result.error);
    case InstallResultKind::otherProcessor:
      return failed(SelfUpdateFailureKind::otherProcessor, std::nullopt, result.error);
    case InstallResultKind::checksumMismatch:
      return failed(SelfUpdateFailureKind::checksumMismatch);
    case InstallResultKind::notWritable:
      return failed(SelfUpdateFailureKind::notWritable, result.path);
    case InstallResultKind::unsupported:
      return failed(SelfUpdateFailureKind::unsupported);
  }
  return failed(SelfUpdateFailureKind::installFailed);
}

QCoro::Task<SelfUpdateState> LinuxSelfUpdateDriver::run(ReleaseChannelEntry release,
                                                        foundation::CancelToken cancel, Publish publish) {
  auto installer = installer_;
  publish(SelfUpdateState::downloading(0, -1));
  foundation::ProgressCallback onProgress = [publish](qint64 received, qint64 total) {
    publish(SelfUpdateState::downloading(received, total));
  };
  const InstallResult result = co_await installer->install(release, cancel, onProgress);
  co_return stateOf(result, release);
}

std::optional<SelfUpdateState> LinuxSelfUpdateDriver::carriedOver(
    const std::optional<ReleaseChannelEntry>& named) {
  const LinuxAppImageInstaller::CarriedOver found = installer_->carryOver(named);
  if (!named) return std::nullopt;
  // A release that did not come up would not again: the same file is not offered, staged or not.
  if (found.didNotStart)
    return SelfUpdateState::failed(SelfUpdateFailure{SelfUpdateFailureKind::earlierDidNotStart}, named);
  if (found.staged) return SelfUpdateState::readyToRelaunch(named->version);
  return std::nullopt;
}

QCoro::Task<bool> LinuxSelfUpdateDriver::relaunch(std::optional<QString> startingNotice) {
  co_return installer_->relaunch(startingNotice);
}

}  // namespace halvoren
