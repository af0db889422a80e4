#include "app/core/auth/auth_state_controller.h"

namespace halvoren {

const foundation::Provider<AuthState> initialAuthStateProvider = foundation::Provider<AuthState>::keepAlive(
    QStringLiteral("initialAuthStateProvider"), [](foundation::Ref&) { return initialAuthState(); });

const foundation::NotifierProvider<AuthStateController> authStateControllerProvider =
    foundation::NotifierProvider<AuthStateController>::keepAlive(
        QStringLiteral("authStateControllerProvider"));

}  // namespace halvoren
