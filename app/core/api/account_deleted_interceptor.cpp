#include "app/core/api/account_deleted_interceptor.h"

#include "app/core/api/sanitize_http_error.h"
#include "app/core/api/session_action.h"
#include "app/core/errors/account_deleted_exception.h"
#include "app/core/errors/envelope_readers.h"

namespace halvoren {

using namespace Qt::StringLiterals;

AccountDeletedInterceptor::AccountDeletedInterceptor(Action onAccountDeleted)
    : onAccountDeleted_(std::move(onAccountDeleted)) {}

bool AccountDeletedInterceptor::isWhitelisted(const QString& path) {
  return path.endsWith(u"/users/me/restore"_s) || path.endsWith(u"/auth/otp/send"_s);
}

QCoro::Task<foundation::ErrorAction> AccountDeletedInterceptor::onError(foundation::HttpException error) {
  const auto& reply = error.response();
  if (!reply || reply->statusCode != 403) co_return foundation::ErrorAction::next(std::move(error));
  if (extractErrorCode(*reply) != u"AUTH.ACCOUNT_DELETED"_s)
    co_return foundation::ErrorAction::next(std::move(error));
  if (error.requestOptions() && isWhitelisted(error.requestOptions()->path)) {
    co_return foundation::ErrorAction::next(std::move(error));
  }

  co_await runSessionAction(onAccountDeleted_);

  foundation::HttpException sanitized = sanitizeHttpError(error);
  const foundation::Json body =
      sanitized.response()->data.json() ? *sanitized.response()->data.json() : foundation::Json();
  auto inner = std::make_exception_ptr(AccountDeletedException::fromResponseData(body));
  co_return foundation::ErrorAction::reject(
      foundation::HttpException(error.kind(), error.requestOptions(), sanitized.response(), inner));
}

}  // namespace halvoren
