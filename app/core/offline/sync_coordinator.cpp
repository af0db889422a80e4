#include "app/core/offline/sync_coordinator.h"

#include "foundation/async/clock.h"
#include "foundation/async/debug_print.h"
#include "foundation/async/spawn.h"
#include "foundation/async/when_all.h"

#include <algorithm>

namespace halvoren {

SyncCoordinator::SyncCoordinator(std::shared_ptr<foundation::Clock> clock) : clock_(std::move(clock)) {}

void SyncCoordinator::registerDomain(SyncDomainRegistration registration) {
  auto it = std::find_if(registrations_.begin(), registrations_.end(),
                         [&](const SyncDomainRegistration& r) { return r.name == registration.name; });
  if (it != registrations_.end()) {
    *it = std::move(registration);
  } else {
    registrations_.push_back(std::move(registration));
  }
}

void SyncCoordinator::unregisterAll() {
  registrations_.clear();
  lastSuccess_.clear();
  // A run of the previous registrations (another workspace's, another user's) must not hold back the same
  // domain of the new ones until the next trigger.
  inFlight_.clear();
  ++generation_;
}

bool SyncCoordinator::noteSessionWorkspace(const std::optional<QString>& workspaceId) {
  if (sessionWorkspace_ == workspaceId) return false;
  sessionWorkspace_ = workspaceId;
  return true;
}

QStringList SyncCoordinator::registeredNames() const {
  QStringList names;
  for (const auto& r : registrations_) names.append(r.name);
  return names;
}

const SyncDomainRegistration* SyncCoordinator::find(const QString& name) const {
  for (const auto& r : registrations_) {
    if (r.name == name) return &r;
  }
  return nullptr;
}

QCoro::Task<> SyncCoordinator::pokeDomain(QString name, QString reason) {
  const SyncDomainRegistration* registration = find(name);
  if (!registration || inFlight_.contains(name)) return []() -> QCoro::Task<> { co_return; }();
  return runDomain(shared_from_this(), *registration, std::move(reason), generation_);
}

QCoro::Task<> SyncCoordinator::runTriggered(QString reason) {
  const foundation::Duration now = clock_->elapsed();
  std::vector<QCoro::Task<>> started;
  const auto registrations = registrations_;  // a run may register or unregister synchronously
  for (const auto& registration : registrations) {
    if (inFlight_.contains(registration.name)) continue;
    const auto last = lastSuccess_.constFind(registration.name);
    if (last != lastSuccess_.constEnd() && now - *last < registration.minInterval) continue;
    started.push_back(runDomain(shared_from_this(), registration, reason, generation_));
  }
  return foundation::whenAll(std::move(started));
}

void SyncCoordinator::trigger(const QString& reason) {
  foundation::spawn(runTriggered(reason), QStringLiteral("[SyncCoordinator]"));
}

QCoro::Task<> SyncCoordinator::runDomain(std::shared_ptr<SyncCoordinator> self,
                                         SyncDomainRegistration registration, QString reason,
                                         quint64 generation) {
  self->inFlight_.insert(registration.name, generation);
  std::exception_ptr failure;
  try {
    co_await registration.run();
  } catch (...) {
    failure = std::current_exception();
  }
  if (const auto it = self->inFlight_.constFind(registration.name);
      it != self->inFlight_.cend() && *it == generation) {
    self->inFlight_.erase(it);
  }
  if (!failure) {
    if (generation == self->generation_)
      self->lastSuccess_.insert(registration.name, self->clock_->elapsed());
    co_return;
  }
  // The last success stays as it was, so the next trigger tries again.
  foundation::debugPrint(QStringLiteral("[SyncCoordinator] sync failed for \"") + registration.name +
                         QStringLiteral("\" (reason=") + reason + QStringLiteral("): ") +
                         foundation::describeException(failure));
}

}  // namespace halvoren
