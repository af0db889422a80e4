#include "app/core/deeplink/pending_auth_return.h"

#include "app/core/deeplink/after_next_frame.h"

#include "foundation/async/debug_print.h"
#include "foundation/di/clock_provider.h"

namespace halvoren {

PendingAuthReturn::PendingAuthReturn(foundation::Ref& ref)
    : StateNotifier(std::nullopt),
      container_(&ref.container()),
      clock_(ref.watch(foundation::clockProvider)) {
  // The listener ends with this build, and so with this notifier.
  ref.listen(authStateControllerProvider,
             [this](const std::optional<AuthState>&, const AuthState& next) { sessionChanged(next); });
}

void PendingAuthReturn::sessionChanged(const AuthState& next) {
  switch (next.kind()) {
    case AuthState::Kind::Unauthenticated:
      setState(std::nullopt);
      return;
    case AuthState::Kind::AuthSessionResolving:
      return;
    case AuthState::Kind::Authenticated:
    case AuthState::Kind::AuthenticatedNoWorkspace:
      break;
  }
  if (!state()) return;
  const QString location = *state();
  setState(std::nullopt);
  std::erase_if(frameWaits_, [](const foundation::Timer& t) { return !t.isActive(); });
  frameWaits_.push_back(afterNextFrame(*clock_, [this, location] { returnTo(location); }));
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

const foundation::NotifierProvider<PendingAuthReturn> pendingAuthReturnProvider =
    foundation::NotifierProvider<PendingAuthReturn>::keepAlive(QStringLiteral("pendingAuthReturnProvider"));

}  // namespace halvoren
