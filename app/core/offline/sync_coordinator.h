// SyncCoordinator: keeps the offline copies of whole domains (contacts, groups, …) fresh in the background.
//
// Each trigger (every 300 s, regained connectivity, a realtime reconnect, the app coming back to the
// foreground) runs, all at once, every registered domain whose last successful run is at least its
// minimum interval old, or that never succeeded. A domain never runs twice at the same time; a failing
// domain is printed and tried again at the next trigger, and never affects the others.
//
//   auto coordinator = ref.watch(syncCoordinatorProvider);
//   coordinator->registerDomain({u"groups"_s, 900s, [repo, ws] { return repo->sync(ws); }});
//   coordinator->trigger(u"periodic"_s);                               // fire and forget
//   co_await coordinator->pokeDomain(u"groups"_s, u"realtime_nudge"_s);  // now, whatever its interval
//
// Registrations follow the session (see SyncCoordinatorBootstrap). A run that ends after unregisterAll()
// records nothing, so a domain of the previous session never marks the new one as fresh. Lives for the
// process; runs in flight keep it alive until they end. UI thread only.
#pragma once

#include "app/core/offline/sync_domain_registration.h"
#include "foundation/async/duration.h"

#include "foundation/async/task.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

class SyncCoordinator : public std::enable_shared_from_this<SyncCoordinator> {
 public:
  explicit SyncCoordinator(std::shared_ptr<foundation::Clock> clock);

  // Stores the registration under its name, replacing an earlier one of that name in its place.
  void registerDomain(SyncDomainRegistration registration);
  // Forgets every registration, every last-success time and which domains are in flight: runs in progress
  // finish, and a domain registered anew runs at once beside its old run.
  void unregisterAll();
  // Runs the domain now when it is registered and not in flight, and completes when that run has ended;
  // otherwise does nothing.
  QCoro::Task<> pokeDomain(QString name, QString reason);
  // Runs every due domain that is not in flight and completes when those runs have ended.
  QCoro::Task<> runTriggered(QString reason);
  // runTriggered without waiting.
  void trigger(const QString& reason);

  QStringList registeredNames() const;
  bool isInFlight(const QString& name) const { return inFlight_.contains(name); }

  // Records the workspace whose domains are registered now (none when signed out or without a workspace);
  // true when it differs from the last one recorded.
  bool noteSessionWorkspace(const std::optional<QString>& workspaceId);

 private:
  static QCoro::Task<> runDomain(std::shared_ptr<SyncCoordinator> self, SyncDomainRegistration registration,
                                 QString reason, quint64 generation);
  const SyncDomainRegistration* find(const QString& name) const;

  std::shared_ptr<foundation::Clock> clock_;
  std::vector<SyncDomainRegistration> registrations_;
  QHash<QString, foundation::Duration> lastSuccess_;  // on the clock's monotonic time
  QHash<QString, quint64> inFlight_;                  // each with the generation its run began in
  quint64 generation_ = 0;
  std::optional<QString> sessionWorkspace_;
};

}  // namespace halvoren
