// PasswordRepository: the user's cloud password on the server — whether there is one, setting or changing
// it, deleting it, and the code that stands in for a forgotten current password.
//
//   auto repository = container.read(passwordRepositoryProvider);
//   PasswordStatus status = co_await repository->status();
//   co_await repository->setPassword(request);        // absent members stay out of the request
//
// The HTTP client's failures pass to the caller unchanged (the wizard words them itself); a status reply
// without data is no password. Holds one AuthPasswordApi, made by authPasswordApiFactoryProvider over the
// shared client; a call keeps it alive itself. UI thread only.
#pragma once

#include "app/features/settings/domain/password_status.h"

#include "halvoren_api/model/auth_models.h"

#include "foundation/async/task.h"
#include "foundation/di/provider.h"

#include <memory>

namespace halvoren::api {
class AuthPasswordApi;
}

namespace halvoren {

class PasswordRepository {
 public:
  explicit PasswordRepository(std::shared_ptr<api::AuthPasswordApi> api);

  QCoro::Task<PasswordStatus> status() const;
  QCoro::Task<> setPassword(api::SetPasswordRequest request) const;
  QCoro::Task<> deletePassword(api::DeletePasswordRequest request) const;
  // Asks the server to send the user a code for changing a forgotten password.
  QCoro::Task<> requestChangeCode() const;

 private:
  std::shared_ptr<api::AuthPasswordApi> api_;
};

// Rebuilt when the shared client or the factory changes; auto-dispose.
extern const foundation::Provider<std::shared_ptr<PasswordRepository>> passwordRepositoryProvider;

}  // namespace halvoren
