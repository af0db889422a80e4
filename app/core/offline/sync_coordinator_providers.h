// Providers of the background domain sync: the coordinator, the bootstrap that registers the signed-in
// workspace's domains, and the realtime nudges.
//
//   // start-up steps "syncCoordinatorBootstrap" and "domainSyncNudges": keep both alive for the process
//   bootstrap_ = container.listen(syncCoordinatorBootstrapProvider, [](const auto&, int) {});
//   nudges_ = container.listen(domainSyncNudgesProvider, [](const auto&, const auto&) {});
//
// The coordinator runs the due domains every 300 s, when connectivity becomes online, on every realtime
// reconnect and when the app returns to the foreground. The bootstrap drops every registration at each
// change of the session state and registers the domains of syncDomainSourcesProvider only for a session
// with a workspace; when the workspace changes while the client is already online, the new workspace's
// domains run at once. UI thread only.
#pragma once

#include "app/core/offline/domain_sync_nudge_dispatcher.h"
#include "app/core/offline/sync_coordinator.h"
#include "app/core/offline/sync_domain_sources.h"
#include "foundation/di/provider.h"

#include <memory>

namespace halvoren {

std::shared_ptr<SyncCoordinator> buildSyncCoordinator(foundation::Ref& ref);
extern const foundation::Provider<std::shared_ptr<SyncCoordinator>> syncCoordinatorProvider;

// The number of domains registered for the current session (0 when it has no workspace).
int buildSyncCoordinatorBootstrap(foundation::Ref& ref);
extern const foundation::Provider<int> syncCoordinatorBootstrapProvider;

// The dispatcher fed by the signed-in user's channel (a silent stream while nobody is signed in).
std::shared_ptr<DomainSyncNudgeDispatcher> buildDomainSyncNudges(foundation::Ref& ref);
extern const foundation::Provider<std::shared_ptr<DomainSyncNudgeDispatcher>> domainSyncNudgesProvider;

}  // namespace halvoren
