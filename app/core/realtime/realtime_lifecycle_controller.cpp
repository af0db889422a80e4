#include "app/core/realtime/realtime_lifecycle_controller.h"

namespace halvoren {

void RealtimeLifecycleController::onSessionChanged(const AuthState& state) {
  switch (state.kind()) {
    case AuthState::Kind::Authenticated:
    case AuthState::Kind::AuthenticatedNoWorkspace:
      if (actions_.isDisconnected && actions_.isDisconnected() && actions_.connect) actions_.connect();
      break;
    case AuthState::Kind::Unauthenticated:
      if (actions_.signOut) actions_.signOut();
      break;
    case AuthState::Kind::AuthSessionResolving:
      break;
  }
}

}  // namespace halvoren
