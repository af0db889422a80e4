// AuthStateController: the notifier holding the session's AuthState, and the providers around it.
//
// It starts from initialAuthStateProvider, read once: main overrides that provider with the state its token
// read found (resolving or signed out); later changes of it are not followed. Sign-in, bootstrap, workspace
// switching and session reset assign new states with setState(); listeners hear of every assignment of a
// different state object (see AuthState for why equal-looking states still notify).
//
//   container.read(authStateControllerProvider.notifier())->setState(AuthState::authenticated(u"7"_s));
//
// Kept alive for the container's life. UI thread only.
#pragma once
#include "app/core/auth/auth_state.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/provider.h"
#include "foundation/di/ref.h"
#include "foundation/reactive/state_notifier.h"

namespace halvoren {

extern const foundation::Provider<AuthState> initialAuthStateProvider;

class AuthStateController : public foundation::StateNotifier<AuthState> {
 public:
  explicit AuthStateController(foundation::Ref& ref) : StateNotifier(ref.read(initialAuthStateProvider)) {}
};

extern const foundation::NotifierProvider<AuthStateController> authStateControllerProvider;

}  // namespace halvoren
