// SessionEndNotice: why the HTTP layer ended the session by force, kept until the signed-out entry screen
// tells the user once.
//
//   container.read(sessionEndNoticeProvider.notifier())->setState(SessionEndReason::security);  // forced
//   sign-out if (auto reason = container.read(sessionEndNoticeProvider.notifier())->take())
//   showToast(*reason);
//
// Kept alive for the container's life, so a reason set before the session reset survives it; the reset does
// not touch it. A second forced sign-out before the notice is taken replaces the reason. UI thread only.
#pragma once

#include "foundation/di/notifier_provider.h"
#include "foundation/reactive/state_notifier.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

enum class SessionEndReason { expired, security };

// "SessionEndReason.expired" or "SessionEndReason.security".
QString toString(SessionEndReason reason);

class SessionEndNotice : public foundation::StateNotifier<std::optional<SessionEndReason>> {
 public:
  SessionEndNotice() : StateNotifier(std::nullopt) {}

  // The reason, once: the notice is empty afterwards.
  std::optional<SessionEndReason> take() {
    const std::optional<SessionEndReason> reason = state();
    setState(std::nullopt);
    return reason;
  }
};

extern const foundation::NotifierProvider<SessionEndNotice> sessionEndNoticeProvider;

}  // namespace halvoren
