#include "app/core/auth/session_stamp.h"

#include "app/core/auth/auth_state_controller.h"

#include "foundation/di/ref.h"

namespace halvoren {

SessionSource sessionSourceOf(foundation::Ref& ref) {
  std::shared_ptr<AuthStateController> session = ref.read(authStateControllerProvider.notifier());
  return [session] { return session->state(); };
}

SessionStamp SessionStamp::take(const SessionSource& source) {
  SessionStamp stamp;
  stamp.source_ = source;
  if (source) stamp.taken_ = source();
  return stamp;
}

bool SessionStamp::holds() const { return !source_ || source_() == *taken_; }

bool SessionStamp::holdsFor(const QString& workspaceId) const {
  if (!source_) return true;
  const AuthState now = source_();
  return now == *taken_ && now.kind() == AuthState::Kind::Authenticated && now.workspaceId() == workspaceId;
}

}  // namespace halvoren
