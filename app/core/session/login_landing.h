// Where a confirmed session lands: the workspace it works in and, for a user without one, a pending
// workspace invite to offer.
//
//   co_await tokenStore->save(tokens);                    // after a sign-in
//   co_await resolveAuthStateAfterLogin(container);       // Authenticated, or AuthenticatedNoWorkspace at
//   worst
//
// Neither function fails towards its caller. UI thread only; the container must outlive the call (nothing is
// touched once it is disposed).
#pragma once

#include "app/core/auth/auth_state.h"

#include "foundation/di/provider_container.h"

#include "foundation/async/task.h"

namespace halvoren {

// For AuthenticatedNoWorkspace: stores the token of the user's first pending workspace invite in
// pendingWorkspaceInviteTokenProvider. Every failure is ignored.
QCoro::Task<> discoverPendingWorkspaceInvite(foundation::ProviderContainer* container, AuthState state);

// After a sign-in has saved its tokens: resolves the workspace and sets the session state. Whatever goes
// wrong, the user lands signed in (without a workspace at worst), never signed out or failed.
QCoro::Task<> resolveAuthStateAfterLogin(foundation::ProviderContainer* container);

}  // namespace halvoren
