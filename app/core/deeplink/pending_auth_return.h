// PendingAuthReturn: the location a signed-out visitor is brought back to after signing in ("sign in to
// join" on a screen reached from a link).
//
//   container.read(pendingAuthReturnProvider.notifier())->setState(u"/invite/"_s + token);
//   router->go(u"/auth/phone"_s);
//   … sign-in completes: after the next frame the router goes to "/invite/<token>" …
//
// It follows changes of the session state (not its current value): reaching a signed-in state takes the
// location (the holder becomes empty) and goes there after the frame in which the state changed; becoming
// signed out drops it. While authReturnHeldProvider says so (the announcements the member must read first
// after signing in are loading or not yet acknowledged), the taken location waits, and is gone to as the hold
// ends (in that turn, before the router lands the member anywhere else): a public page such as the church's, where no announcement covers it, would
// otherwise stand in front of them. Memory only: a location held when the client closes is lost. Kept alive
// for the container's life (start-up step "pendingAuthReturn" reads it); UI thread only.
#pragma once

#include "app/core/auth/auth_state_controller.h"
#include "app/core/deeplink/deep_link_navigator.h"

#include "foundation/async/timer.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/state_notifier.h"

#include <QtCore/QString>

#include <memory>
#include <optional>
#include <vector>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

class PendingAuthReturn : public foundation::StateNotifier<std::optional<QString>> {
 public:
  explicit PendingAuthReturn(foundation::Ref& ref);

  void clear() { setState(std::nullopt); }

 private:
  void sessionChanged(const AuthState& next);
  // Goes to the taken location after the next frame, unless the return is held then.
  void returnAfterTheFrame();
  void returnTo(const QString& location);

  foundation::ProviderContainer* container_;
  std::shared_ptr<foundation::Clock> clock_;
  std::vector<foundation::Timer> frameWaits_;
  std::optional<QString> taken_;  // taken at sign-in, waiting for the hold to end
};

extern const foundation::NotifierProvider<PendingAuthReturn> pendingAuthReturnProvider;

// Whether the return after sign-in waits: false unless app/main sets it (to "the announcements the member
// must acknowledge are loading or pending", which the router shows before anything else).
extern const foundation::Provider<bool> authReturnHeldProvider;

}  // namespace halvoren
