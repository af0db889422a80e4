// The session-ending callbacks that start-up hands to the HTTP layer, and the workspace re-selection of the
// workspace-claim interceptor. They reach the container through the start-up scope's slot.
//
//   co_await forceLogoutWithNotice(slot, SessionEndReason::security);   // notice first, then the reset
//   bool ok = co_await reselectWorkspace(slot);
//
// Neither sign-out guards against a second one running at the same time (the reset tolerates overlap).
// UI thread only. Before the slot holds a container they do nothing (no request can be sent that early).
#pragma once

#include "app/core/session/session_end_notice.h"
#include "app/main/start_up_scope.h"

#include "foundation/async/task.h"

#include <memory>

namespace halvoren {

// Runs the session reset; completes when it completes.
QCoro::Task<> forceLogout(std::shared_ptr<ContainerSlot> slot);

// Sets the session end notice to `reason`, then runs the session reset.
QCoro::Task<> forceLogoutWithNotice(std::shared_ptr<ContainerSlot> slot, SessionEndReason reason);

// Re-selects the active workspace; true exactly when that succeeded. When the user has no membership left
// while signed in, the session becomes AuthenticatedNoWorkspace.
QCoro::Task<bool> reselectWorkspace(std::shared_ptr<ContainerSlot> slot);

}  // namespace halvoren
