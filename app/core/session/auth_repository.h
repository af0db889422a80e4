// AuthRepository: the client's entry to deleting and restoring the account. Both calls go through the shared
// API client (and its interceptors); the refusals the screens must tell apart become exceptions of their own.
//
//   auto repo = container.read(authRepositoryProvider);
//   try { co_await repo->deleteAccount(std::nullopt); }
//   catch (const PasswordRequiredException&) { … ask, then deleteAccount(password) … }
//   api::AuthTokens tokens = co_await repo->restoreAccount(request);   // saving them is the caller's task
//
// Mapping of a refused call: 403 "AUTH.ACCOUNT_DELETED" -> AccountDeletedException; 404
// "USER.NOT_IN_GRACE_PERIOD" -> NotInGracePeriodException; 403 "AUTH.PASSWORD_REQUIRED" ->
// PasswordRequiredException; anything else -> the HTTP client's error unchanged. A success without a body
// fails with EmptyReplyError. Holds no state; UI thread only.
#pragma once

#include "app/core/api/api_providers.h"

#include "foundation/di/provider.h"
#include "foundation/http/http_client.h"
#include "foundation/http/http_exception.h"
#include "halvoren_api/api/user_account_lifecycle_api.h"

#include "foundation/async/task.h"

#include <exception>
#include <memory>
#include <optional>

namespace halvoren {

class AuthRepository {
 public:
  explicit AuthRepository(std::shared_ptr<foundation::HttpClient> client);

  QCoro::Task<api::DeleteAccountResponse> deleteAccount(std::optional<QString> password) const;
  QCoro::Task<api::AuthTokens> restoreAccount(api::RestoreAccountRequest request) const;

  // The exception to throw in place of `error`.
  static std::exception_ptr mapHttpError(const foundation::HttpException& error);

 private:
  std::shared_ptr<api::UserAccountLifecycleApi> api_;
};

extern const foundation::Provider<std::shared_ptr<AuthRepository>> authRepositoryProvider;

}  // namespace halvoren
