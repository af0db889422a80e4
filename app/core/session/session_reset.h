// The session reset: the one routine that ends every session (sign-out, account deletion, the forced
// sign-outs of the HTTP layer). It removes what the signed-in user left on the device and ends with the
// session state Unauthenticated, so that listeners of the session state react only once everything is gone.
//
//   auto reset = container.read(sessionResetProvider);
//   co_await reset();          // fails only when an unguarded step fails; later steps then do not run
//
// The steps run one after another in the order of SessionResetStep, each awaited; see that header for which
// are guarded. The app core registers what it owns (tokens, media prefetch, the local tables, the media
// caches, breadcrumbs, pending invites, the media controllers, appearance, the session state); later
// subsystems add their steps through sessionResetRegistryProvider. The reset sends nothing over the network,
// takes no lock (two runs may overlap) and leaves the session end notice alone.
//
// UI thread only. The reset reads every service through the container when it runs; the container must
// outlive it (it stops between steps once the container is disposed).
#pragma once

#include "app/core/session/session_reset_registry.h"

#include "foundation/di/provider.h"
#include "foundation/di/provider_container.h"

#include "foundation/async/task.h"

#include <functional>
#include <memory>

namespace halvoren {

using SessionReset = std::function<QCoro::Task<>()>;

// A registry holding the app core's own steps.
std::shared_ptr<SessionResetRegistry> makeSessionResetRegistry();

QCoro::Task<> runSessionReset(foundation::ProviderContainer* container);

extern const foundation::Provider<std::shared_ptr<SessionResetRegistry>> sessionResetRegistryProvider;

extern const foundation::Provider<SessionReset> sessionResetProvider;

}  // namespace halvoren
