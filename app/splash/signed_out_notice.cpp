#include "app/splash/signed_out_notice.h"

#include "app/core/platform/secure/credential_store_notice.h"
#include "app/core/session/session_end_notice.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/l10n/landing_strings.h"

#include "foundation/di/provider_container.h"

namespace halvoren {

void showSignedOutNotice(QWidget* host, foundation::ProviderContainer& container) {
  const auto reason = container.read(sessionEndNoticeProvider.notifier())->take();
  const auto l10n = LandingStrings::of(host);
  if (!reason) {
    // One toast at a time: a session-end notice goes first, and this one waits for the next visit.
    if (container.read(credentialStoreNoticeProvider.notifier())->take()) {
      showAppToast(
          host, l10n.landingSignInNotRemembered(),
          {.kind = FeedbackKind::warning, .toastKey = QStringLiteral("sign-in-not-remembered-notice")});
    }
    return;
  }
  const QString message = *reason == SessionEndReason::security ? l10n.landingSessionEndSecurity()
                                                                : l10n.landingSessionEndExpired();
  showAppToast(host, message,
               {.kind = FeedbackKind::warning, .toastKey = QStringLiteral("session-end-notice")});
}

}  // namespace halvoren
