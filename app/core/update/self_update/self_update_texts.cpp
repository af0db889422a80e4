#include "app/core/update/self_update/self_update_texts.h"

namespace halvoren {

namespace {

// One decimal with a point in both languages, the way the sizes read next to the progress bar.
QString mebibytes(qint64 bytes) { return QString::number(static_cast<double>(bytes) / 1048576.0, 'f', 1); }

}  // namespace

QString selfUpdateDownloadText(const UpdatesStrings& l10n, qint64 received, qint64 total) {
  if (total < 1) return l10n.selfUpdateDownloading();
  return l10n.selfUpdateDownloadingProgress(mebibytes(received), mebibytes(total));
}

QString selfUpdateFailureText(const UpdatesStrings& l10n, const SelfUpdateFailure& failure) {
  switch (failure.kind) {
    case SelfUpdateFailureKind::noRelease:
      return l10n.selfUpdateFailedNoRelease();
    case SelfUpdateFailureKind::unsupported:
      return l10n.selfUpdateFailedUnsupported();
    case SelfUpdateFailureKind::notWritable:
      return l10n.selfUpdateFailedNotWritable(failure.detail.value_or(QString()));
    case SelfUpdateFailureKind::checksumMismatch:
      return l10n.selfUpdateFailedChecksum();
    case SelfUpdateFailureKind::downloadFailed:
      return l10n.selfUpdateFailedDownload();
    case SelfUpdateFailureKind::installFailed:
      return l10n.selfUpdateFailedInstall();
    case SelfUpdateFailureKind::signatureMismatch:
      return l10n.selfUpdateFailedSignature();
    case SelfUpdateFailureKind::permissionDenied:
      return l10n.selfUpdateFailedPermission();
    case SelfUpdateFailureKind::diskFull:
      return l10n.selfUpdateFailedDiskFull();
    case SelfUpdateFailureKind::notAnAppImage:
      return l10n.selfUpdateFailedNotAppImage();
    case SelfUpdateFailureKind::otherProcessor:
      return l10n.selfUpdateFailedOtherProcessor();
    case SelfUpdateFailureKind::tooLarge:
      return l10n.selfUpdateFailedTooLarge();
    case SelfUpdateFailureKind::didNotStart:
      return l10n.selfUpdateFailedDidNotStart();
    case SelfUpdateFailureKind::earlierDidNotStart:
      return l10n.selfUpdateFailedEarlierDidNotStart();
  }
  return l10n.selfUpdateFailedInstall();
}

}  // namespace halvoren
