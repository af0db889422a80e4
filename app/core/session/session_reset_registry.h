// SessionResetRegistry: what the session reset runs at each of its steps. The app core registers the steps
// whose services it owns; every later subsystem adds its own at its step when it starts, so the reset never
// needs to know them.
//
//   container.read(sessionResetRegistryProvider)->add(SessionResetStep::notifications, u"notifications"_s,
//       [](foundation::ProviderContainer& c) { return c.read(localNotificationsProvider)->cancelAllShown();
//       });
//   container.read(sessionResetRegistryProvider)->addSync(SessionResetStep::presenceState, u"presence"_s,
//       [](foundation::ProviderContainer& c) { c.invalidate(onlinePresenceControllerProvider); });
//
// An action reads its services through the container when the reset runs. Whether its failure is swallowed
// is the step's rule (isGuarded), not the action's. Actions of one step run in the order they were added.
// UI thread only; kept for the container's life.
#pragma once

#include "app/core/session/session_reset_step.h"

#include "foundation/di/provider_container.h"

#include "foundation/async/task.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <map>

namespace halvoren {

class SessionResetRegistry {
 public:
  using Action = std::function<QCoro::Task<>(foundation::ProviderContainer&)>;
  using SyncAction = std::function<void(foundation::ProviderContainer&)>;

  struct Entry {
    SessionResetStep step;
    QString name;
    Action action;
  };

  void add(SessionResetStep step, QString name, Action action);
  void addSync(SessionResetStep step, QString name, SyncAction action);

  // Every action in the reset's order: by step, then in the order added.
  QList<Entry> plan() const;
  // The names added at `step`, in order.
  QStringList namesAt(SessionResetStep step) const;

 private:
  std::map<SessionResetStep, QList<Entry>> entries_;
};

}  // namespace halvoren
