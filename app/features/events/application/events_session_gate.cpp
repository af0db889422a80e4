#include "app/features/events/application/events_session_gate.h"

#include "app/core/auth/auth_state_controller.h"

#include "foundation/di/ref.h"

namespace halvoren {

bool watchEventsSession(const foundation::Ref& ref) {
  return ref.watch(authStateControllerProvider).kind() == AuthState::Kind::Authenticated;
}

}  // namespace halvoren
