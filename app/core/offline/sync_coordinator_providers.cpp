#include "app/core/offline/sync_coordinator_providers.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/offline/connectivity_providers.h"
#include "app/core/platform/app_lifecycle.h"
#include "app/core/realtime/realtime_providers.h"
#include "foundation/async/clock.h"
#include "foundation/async/microtask.h"
#include "foundation/async/spawn.h"

#include <chrono>

namespace halvoren {

using namespace std::chrono_literals;

namespace {
constexpr foundation::Duration kPeriod = 300s;
const auto ignoreErrors = [](std::exception_ptr) {};
}  // namespace

std::shared_ptr<SyncCoordinator> buildSyncCoordinator(foundation::Ref& ref) {
  auto clock = ref.watch(foundation::clockProvider);
  auto coordinator = std::make_shared<SyncCoordinator>(clock);
  std::weak_ptr<SyncCoordinator> weak = coordinator;
  auto fire = [weak](const QString& reason) {
    if (auto self = weak.lock()) self->trigger(reason);
  };

  ref.listen(
      appResumedProvider,
      [fire](const std::optional<bool>& previous, bool resumed) {
        if (resumed && previous != true) fire(QStringLiteral("resume"));
      },
      false, ignoreErrors);
  ref.listen(
      reconnectSyncProvider, [fire](const std::optional<int>&, int) { fire(QStringLiteral("reconnect")); },
      false, ignoreErrors);
  ref.listen(
      connectivityControllerProvider,
      [fire](const std::optional<ConnectivityStatus>& previous, ConnectivityStatus next) {
        if (next == ConnectivityStatus::online && previous != ConnectivityStatus::online)
          fire(QStringLiteral("online"));
      },
      false, ignoreErrors);
  ref.own(clock->periodic(kPeriod, [fire] { fire(QStringLiteral("periodic")); }));
  ref.onDispose([coordinator] { coordinator->unregisterAll(); });
  return coordinator;
}

int buildSyncCoordinatorBootstrap(foundation::Ref& ref) {
  const AuthState session = ref.watch(authStateControllerProvider);
  auto coordinator = ref.watch(syncCoordinatorProvider);
  coordinator->unregisterAll();
  ref.onDispose([coordinator] { coordinator->unregisterAll(); });

  if (session.kind() != AuthState::Kind::Authenticated) {
    coordinator->noteSessionWorkspace(std::nullopt);
    return 0;
  }
  const QString workspaceId = session.workspaceId();
  int registered = 0;
  for (const auto& source : ref.watch(syncDomainSourcesProvider)) {
    coordinator->registerDomain({source.name, source.minInterval, source.makeRun(ref, workspaceId)});
    ++registered;
  }

  // Triggers follow connectivity, so a workspace switch while the socket stays connected would otherwise
  // leave the new workspace's lists stale until the next period.
  const bool newWorkspace = coordinator->noteSessionWorkspace(workspaceId);
  bool online = false;
  try {
    online = ref.read(connectivityControllerProvider) == ConnectivityStatus::online;
  } catch (...) {
  }
  if (newWorkspace && online && registered > 0) {
    std::weak_ptr<SyncCoordinator> weak = coordinator;
    auto alive = ref.lifetimeToken();
    foundation::postMicrotask([weak, alive] {
      if (auto self = weak.lock(); self && alive) self->trigger(QStringLiteral("session"));
    });
  }
  return registered;
}

std::shared_ptr<DomainSyncNudgeDispatcher> buildDomainSyncNudges(foundation::Ref& ref) {
  // A new stream whenever the signed-in user changes; one that never emits while nobody is signed in.
  const auto publications = ref.watch(userChannelPublicationsProvider);
  auto coordinator = ref.watch(syncCoordinatorProvider);
  std::weak_ptr<SyncCoordinator> weak = coordinator;
  auto dispatcher = std::make_shared<DomainSyncNudgeDispatcher>(
      ref.watch(foundation::clockProvider), [weak](const QString& domain, const QString& reason) {
        if (auto self = weak.lock()) {
          foundation::spawn(self->pokeDomain(domain, reason), QStringLiteral("[SyncCoordinator]"));
        }
      });
  std::weak_ptr<DomainSyncNudgeDispatcher> weakDispatcher = dispatcher;
  ref.own(publications.listen(
      [weakDispatcher](const foundation::CentrifugoPublication& publication) {
        if (auto d = weakDispatcher.lock()) d->handle(publication);
      },
      ignoreErrors));
  ref.onDispose([dispatcher] { dispatcher->dispose(); });
  return dispatcher;
}

const foundation::Provider<std::shared_ptr<SyncCoordinator>> syncCoordinatorProvider =
    foundation::Provider<std::shared_ptr<SyncCoordinator>>::keepAlive(
        QStringLiteral("syncCoordinatorProvider"), buildSyncCoordinator);

const foundation::Provider<int> syncCoordinatorBootstrapProvider = foundation::Provider<int>::keepAlive(
    QStringLiteral("syncCoordinatorBootstrapProvider"), buildSyncCoordinatorBootstrap);

const foundation::Provider<std::shared_ptr<DomainSyncNudgeDispatcher>> domainSyncNudgesProvider =
    foundation::Provider<std::shared_ptr<DomainSyncNudgeDispatcher>>::keepAlive(
        QStringLiteral("domainSyncNudgesProvider"), buildDomainSyncNudges);

}  // namespace halvoren
