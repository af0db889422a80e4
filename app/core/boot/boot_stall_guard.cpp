#include "app/core/boot/boot_stall_guard.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/session/auth_bootstrap_controller.h"

#include "foundation/async/error.h"

namespace halvoren {

using namespace Qt::StringLiterals;

void ensureBootResolveCannotStall(foundation::ProviderContainer& container,
                                  const std::function<void(const QString&)>& report) {
  std::exception_ptr failure;
  try {
    if (container.read(authStateControllerProvider).kind() != AuthState::Kind::AuthSessionResolving) return;
    // resolve() leaves `idle` before its first wait, so `idle` here means it never started.
    auto bootstrap = container.read(authBootstrapControllerProvider.notifier());
    if (bootstrap->state() != BootstrapStatus::idle) return;
    report(u"boot resolve never started — surfacing the splash retry"_s);
    bootstrap->markFailed();
    return;
  } catch (...) {
    failure = std::current_exception();
  }
  try {
    report(u"boot resolve unrecoverable ("_s + foundation::describeException(failure) +
           u") — dropping to signed out"_s);
  } catch (...) {
  }
  try {
    container.read(authStateControllerProvider.notifier())->setState(AuthState::unauthenticated());
  } catch (...) {
  }
}

}  // namespace halvoren
