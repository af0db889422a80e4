#include "app/core/deeplink/pending_auth_return.h"

#include "app/core/deeplink/after_next_frame.h"

#include "foundation/async/debug_print.h"
#include "foundation/di/clock_provider.h"

#include <utility>

namespace halvoren {

PendingAuthReturn::PendingAuthReturn(foundation::Ref& ref)
    : StateNotifier(std::nullopt),
      container_(&ref.container()),
      clock_(ref.watch(foundation::clockProvider)) {
  // The listeners end with this build, and so with this notifier.
  ref.listen(authStateControllerProvider,
             [this](const std::optional<AuthState>&, const AuthState& next) { sessionChanged(next); });
  // The hold ending is the announcement's OK: the return goes in the same turn, before the router's own
  // refresh lands the member at home (a key event's page) and hands that page the keyboard for a frame.
  ref.listen(authReturnHeldProvider, [this](const std::optional<bool>&, bool held) {
    // A sign-out, which ends the hold too, has dropped what was taken by then (it is told first).
    if (held || !taken_) return;
    returnTo(*std::exchange(taken_, std::nullopt));
  });
}

void PendingAuthReturn::sessionChanged(const AuthState& next) {
  switch (next.kind()) {
    case AuthState::Kind::Unauthenticated:
      setState(std::nullopt);
      taken_.reset();
      return;
    case AuthState::Kind::AuthSessionResolving:
      return;
    case AuthState::Kind::Authenticated:
    case AuthState::Kind::AuthenticatedNoWorkspace:
      break;
  }
  if (!state()) return;
  taken_ = state();
  setState(std::nullopt);
  returnAfterTheFrame();
}

void PendingAuthReturn::returnAfterTheFrame() {
  if (!taken_) return;
  std::erase_if(frameWaits_, [](const foundation::Timer& t) { return !t.isActive(); });
  // The hold is read once the frame is drawn: what it follows (the new member's announcements starting to
  // load) is set in motion by the same change of session, and is under way only by then.
  frameWaits_.push_back(afterNextFrame(*clock_, [this] {
    if (!taken_ || container_->read(authReturnHeldProvider)) return;
    returnTo(*std::exchange(taken_, std::nullopt));
  }));
}

void PendingAuthReturn::returnTo(const QString& location) {
  std::shared_ptr<DeepLinkNavigator> navigator;
  try {
    navigator = container_->read(deepLinkNavigatorProvider);
  } catch (const std::exception& e) {
    foundation::debugPrint(QStringLiteral("[deeplink] no navigator: ") + QString::fromUtf8(e.what()));
    return;
  }
  navigator->go(location);
}

const foundation::Provider<bool> authReturnHeldProvider = foundation::Provider<bool>::keepAlive(
    QStringLiteral("authReturnHeldProvider"), [](foundation::Ref&) { return false; });

const foundation::NotifierProvider<PendingAuthReturn> pendingAuthReturnProvider =
    foundation::NotifierProvider<PendingAuthReturn>::keepAlive(QStringLiteral("pendingAuthReturnProvider"));

}  // namespace halvoren
