// DeviceSessionsRepository: the sessions of the signed-in account on the server — where it is signed in,
// ending one of them, and ending this device's own (the sign-out's server call).
//
//   auto repository = container.read(deviceSessionsRepositoryProvider);
//   QList<api::SessionInfo> sessions = co_await repository->listSessions();   // the server's order
//   co_await repository->endSession(42);
//
// The HTTP client's failures pass to the caller unchanged; a list reply without an envelope fails with
// StateError "Empty sessions response from listSessions". Holds one AuthApi, made by authApiFactoryProvider
// over the shared client; a call keeps it alive itself, so a call may outlive the repository. UI thread only.
#pragma once

#include "halvoren_api/model/auth_models.h"

#include "foundation/async/task.h"
#include "foundation/di/provider.h"

#include <QtCore/QList>

#include <memory>

namespace halvoren::api {
class AuthApi;
}

namespace halvoren {

class DeviceSessionsRepository {
 public:
  explicit DeviceSessionsRepository(std::shared_ptr<api::AuthApi> api);

  QCoro::Task<QList<api::SessionInfo>> listSessions() const;
  QCoro::Task<> endSession(qint64 sessionId) const;
  // Tells the server that this device's session ends.
  QCoro::Task<> endCurrentSession() const;

 private:
  std::shared_ptr<api::AuthApi> api_;
};

// Rebuilt when the shared client or the AuthApi factory changes; auto-dispose.
extern const foundation::Provider<std::shared_ptr<DeviceSessionsRepository>> deviceSessionsRepositoryProvider;

}  // namespace halvoren
