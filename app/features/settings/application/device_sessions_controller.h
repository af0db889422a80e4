// DeviceSessionsController: where the user's account is signed in, for the settings' Devices section. Its
// value is the session list in display order (orderSessions); ending one session or all the others removes
// them from the list at once, before the server answers, and a failure reloads the list from the server.
//
//   scope_.watch(deviceSessionsControllerProvider, [this](const auto& v) { render(v); });
//   co_await container.read(deviceSessionsControllerProvider.notifier())->terminate(42);   // may throw
//   container.invalidate(deviceSessionsControllerProvider);                                 // Retry
//
// The calls go through deviceSessionsRepositoryProvider, rebuilt with the shared client. A reply without an
// envelope fails the load with StateError "Empty sessions response from listSessions". Auto-dispose; UI
// thread only.
#pragma once

#include "foundation/di/async_notifier.h"
#include "foundation/di/async_notifier_provider.h"
#include "halvoren_api/model/auth_models.h"

#include "foundation/async/task.h"

#include <QtCore/QList>

#include <memory>

namespace halvoren {

class DeviceSessionsRepository;

using DeviceSessionList = QList<api::SessionInfo>;

// Current sessions first; within each group the most recently active first. The server's order is not used.
DeviceSessionList orderSessions(DeviceSessionList sessions);

class DeviceSessionsController : public foundation::AsyncNotifier<DeviceSessionList> {
 public:
  explicit DeviceSessionsController(foundation::Ref& ref);

  QCoro::Task<DeviceSessionList> build() override;
  // Ends one session; on failure the list is loaded again and the error rethrown.
  QCoro::Task<> terminate(qint64 sessionId);
  // Ends every session that is not current, all at once; on any failure the list is loaded again (the
  // deletions that succeeded stay done) and the first error is rethrown. Nothing happens without a list or
  // without other sessions.
  QCoro::Task<> terminateOthers();

 private:
  std::shared_ptr<DeviceSessionsRepository> repository_;
};

extern const foundation::AsyncNotifierProvider<DeviceSessionsController> deviceSessionsControllerProvider;

}  // namespace halvoren
