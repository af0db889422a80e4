#include "app/core/session/session_reset_registry.h"

namespace halvoren {
namespace {

QCoro::Task<> runSync(SessionResetRegistry::SyncAction action, foundation::ProviderContainer* container) {
  action(*container);
  co_return;
}

}  // namespace

void SessionResetRegistry::add(SessionResetStep step, QString name, Action action) {
  entries_[step].append(Entry{step, std::move(name), std::move(action)});
}

void SessionResetRegistry::addSync(SessionResetStep step, QString name, SyncAction action) {
  add(step, std::move(name), [action = std::move(action)](foundation::ProviderContainer& container) {
    return runSync(action, &container);
  });
}

QList<SessionResetRegistry::Entry> SessionResetRegistry::plan() const {
  QList<Entry> ordered;
  for (const SessionResetStep step : kSessionResetSteps) {
    if (const auto it = entries_.find(step); it != entries_.end()) ordered.append(it->second);
  }
  return ordered;
}

QStringList SessionResetRegistry::namesAt(SessionResetStep step) const {
  QStringList names;
  if (const auto it = entries_.find(step); it != entries_.end()) {
    for (const auto& entry : it->second) names.append(entry.name);
  }
  return names;
}

}  // namespace halvoren
