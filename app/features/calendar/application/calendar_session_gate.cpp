#include "app/features/calendar/application/calendar_session_gate.h"

#include "app/core/auth/auth_state_controller.h"

#include "foundation/di/ref.h"

namespace halvoren {

bool watchCalendarSession(const foundation::Ref& ref) {
  return ref.watch(authStateControllerProvider).kind() == AuthState::Kind::Authenticated;
}

}  // namespace halvoren
