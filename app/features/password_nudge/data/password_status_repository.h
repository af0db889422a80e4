// PasswordStatusRepository: whether the user already has a cloud password, as the server says — the one
// question the password nudge asks before it invites the user to create one.
//
//   auto repository = container.read(passwordStatusRepositoryProvider);
//   const bool exists = co_await repository->hasPassword();
//
// A reply without data counts as no password; the HTTP client's failures pass to the caller unchanged. Holds
// one AuthPasswordApi, made by authPasswordApiFactoryProvider over the shared client; a call keeps it alive
// itself. UI thread only.
#pragma once

#include "foundation/async/task.h"
#include "foundation/di/provider.h"

#include <memory>

namespace halvoren::api {
class AuthPasswordApi;
}

namespace halvoren {

class PasswordStatusRepository {
 public:
  explicit PasswordStatusRepository(std::shared_ptr<api::AuthPasswordApi> api);

  QCoro::Task<bool> hasPassword() const;

 private:
  std::shared_ptr<api::AuthPasswordApi> api_;
};

// Rebuilt when the shared client or the factory changes; auto-dispose.
extern const foundation::Provider<std::shared_ptr<PasswordStatusRepository>> passwordStatusRepositoryProvider;

}  // namespace halvoren
