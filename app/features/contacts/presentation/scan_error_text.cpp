#include "app/features/contacts/presentation/scan_error_text.h"

#include "app/core/errors/failure_text.h"
#include "app/l10n/contacts_scan_strings.h"
#include "app/l10n/errors_strings.h"

namespace halvoren {

QString scanTokenErrorText(const ScanTokenException& error, const QWidget* context) {
  const ContactsScanStrings s = ContactsScanStrings::of(context);
  switch (error.reason()) {
    case ScanTokenErrorReason::tokenInvalid:
      return s.scanErrorTokenInvalid();
    case ScanTokenErrorReason::tokenExpired:
      return s.scanErrorTokenExpired();
    case ScanTokenErrorReason::tokenUsed:
      return s.scanErrorTokenUsed();
    case ScanTokenErrorReason::self:
      return s.scanErrorSelf();
    case ScanTokenErrorReason::notScanned:
      return s.scanErrorNotScanned();
    case ScanTokenErrorReason::userNotFound:
    case ScanTokenErrorReason::peerNotFound:
      return s.scanErrorUnreachable();
    case ScanTokenErrorReason::staleVersion:
      return s.scanErrorStaleVersion();
    case ScanTokenErrorReason::setIncomplete:
      return s.scanErrorSetIncomplete();
    case ScanTokenErrorReason::noWorkspace:
      return s.scanErrorNoWorkspace();
    case ScanTokenErrorReason::rateLimitedTarget:
      return s.scanErrorRateLimitedTarget();
    case ScanTokenErrorReason::rateLimitedPair:
    case ScanTokenErrorReason::rateLimitedCaller:
    case ScanTokenErrorReason::rateLimitedIp:
    case ScanTokenErrorReason::rateLimited:
      return s.scanErrorRateLimited();
    case ScanTokenErrorReason::unauthorized:
    case ScanTokenErrorReason::unknown:
      break;
  }
  return failureText(error.cause(), error.message(), ErrorsStrings::of(context).errorsCheckConnection(),
                     s.scanContactRequestFailed());
}

}  // namespace halvoren
