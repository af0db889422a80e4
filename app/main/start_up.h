// runStartUp: brings the client from nothing to the point where its first screen can be shown.
//
// It settles what must be known before any screen exists (environment, distribution, the stored session
// tokens, the boot settings, the version and the install id: four boot legs with deadlines and fallbacks),
// builds what everything shares (breadcrumbs, token store, database, the API and refresh clients with their
// five interceptors, the dependency container with its overrides), starts the background services as boot
// steps in their fixed order, and guards the session against staying resolving. Showing the root view is the
// host's last move (see app_main.h).
//
//   std::shared_ptr<StartUpScope> scope = co_await runStartUp(StartUpPorts::system(intake));
//   auto* root = new HalvorApp(*scope->container, window);
//
// Never fails for what it waits for: a failed or late leg and a failed step only leave "boot" breadcrumbs and
// a degraded start. UI thread only; the returned scope must live as long as the process.
#pragma once

#include "app/main/start_up_ports.h"
#include "app/main/start_up_scope.h"

#include "foundation/async/task.h"

#include <memory>

namespace halvoren {

QCoro::Task<std::shared_ptr<StartUpScope>> runStartUp(StartUpPorts ports);

// The quit's counterpart, once the event loop has ended and before the scope goes: the application's
// lifecycle turns detached for good, then the local database runs the writes already queued (for at most
// 5 s) and closes, while the objects that queued them still exist.
void finishStartUpScope(StartUpScope& scope);

}  // namespace halvoren
