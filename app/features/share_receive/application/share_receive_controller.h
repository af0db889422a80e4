// ShareReceiveController: the share intake. It takes payloads from the share source (the start-up batch and
// later ones) and from the app's own entry points, holds one that arrives while nobody is signed in (or the
// session is still resolving) until the next sign-in, and offers a payload by making it the state and, after
// the next frame, pushing "/share" unless that is already the current location (the dispatcher then only
// updates). The state goes back to none on clear() (the dispatcher's route popped, a chat picked, a task's
// chat opened) and on sign-out; signing out after having been signed in also drops the pending payload.
//
//   container.read(shareReceiveControllerProvider.notifier())->receive(*SharedPayload::normalize(entries));
//   std::optional<SharedPayload> offered = ref.watch(shareReceiveControllerProvider);
//
// Failures of the source are printed and ignored. Kept alive for the container's life (start-up step
// "shareReceive" reads it). UI thread only.
#pragma once

#include "app/core/auth/auth_state.h"
#include "app/features/share_receive/domain/shared_payload.h"

#include "foundation/async/task.h"
#include "foundation/async/timer.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/state_notifier.h"
#include "foundation/reactive/subscription.h"

#include <memory>
#include <optional>
#include <vector>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

class ShareIntentSource;

class ShareReceiveController : public foundation::StateNotifier<std::optional<SharedPayload>> {
 public:
  explicit ShareReceiveController(foundation::Ref& ref);

  // Offers the payload now when someone is signed in, else holds it (replacing an older one) for the next
  // sign-in.
  void receive(SharedPayload payload);
  void clear() { setState(std::nullopt); }

  const std::optional<SharedPayload>& pending() const { return pending_; }

 protected:
  void onDispose() override;

 private:
  void receiveBatch(const QList<RawShareEntry>& entries);
  void sessionChanged(const std::optional<AuthState>& previous, const AuthState& next);
  void present(SharedPayload payload);
  void openDispatcher(const SharedPayload& payload);
  static QCoro::Task<> consumeInitial(ShareReceiveController* self, foundation::LifetimeToken alive,
                                      std::shared_ptr<ShareIntentSource> source);

  foundation::ProviderContainer* container_;
  std::shared_ptr<foundation::Clock> clock_;
  std::optional<SharedPayload> pending_;
  foundation::Subscription batches_;
  std::vector<foundation::Timer> frameWaits_;
};

extern const foundation::NotifierProvider<ShareReceiveController> shareReceiveControllerProvider;

// Whether someone is signed in (with or without a workspace).
bool isShareSignedIn(const AuthState& state);

}  // namespace halvoren
