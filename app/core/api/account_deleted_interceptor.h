// AccountDeletedInterceptor: the API client's second interceptor; on a 403 "AUTH.ACCOUNT_DELETED" it ends the
// session and fails the request with an AccountDeletedException inside the HttpException.
//
//   auto interceptor = std::make_shared<AccountDeletedInterceptor>([reset] { return reset->run(); });
//
// The restore and one-time-code requests are exempt: those are how a deleted account comes back.
// UI thread only; lives as long as the client it is installed on.
#pragma once

#include "foundation/http/interceptor.h"

#include <functional>

namespace halvoren {

class AccountDeletedInterceptor final : public foundation::Interceptor {
 public:
  using Action = std::function<QCoro::Task<>()>;

  explicit AccountDeletedInterceptor(Action onAccountDeleted);

  QCoro::Task<foundation::ErrorAction> onError(foundation::HttpException error) override;

  static bool isWhitelisted(const QString& path);

 private:
  Action onAccountDeleted_;
};

}  // namespace halvoren
