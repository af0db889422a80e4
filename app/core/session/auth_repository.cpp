#include "app/core/session/auth_repository.h"

#include "app/core/errors/account_deleted_exception.h"
#include "app/core/errors/envelope_readers.h"
#include "app/core/session/account_exceptions.h"
#include "app/core/session/empty_reply_error.h"

namespace halvoren {

using namespace Qt::StringLiterals;

AuthRepository::AuthRepository(std::shared_ptr<foundation::HttpClient> client)
    : api_(std::make_shared<api::UserAccountLifecycleApi>(std::move(client))) {}

std::exception_ptr AuthRepository::mapHttpError(const foundation::HttpException& error) {
  if (!error.response()) return std::make_exception_ptr(error);
  const auto& response = *error.response();
  const std::optional<QString> code = extractErrorCode(response);
  const std::optional<QString> message = extractErrorMessage(response);
  const std::optional<int> status = response.statusCode;
  if (status == 403 && code == u"AUTH.ACCOUNT_DELETED"_s) {
    const foundation::Json* body = response.data.json();
    return std::make_exception_ptr(
        AccountDeletedException::fromResponseData(body ? *body : foundation::Json()));
  }
  if (status == 404 && code == u"USER.NOT_IN_GRACE_PERIOD"_s) {
    return std::make_exception_ptr(NotInGracePeriodException(message));
  }
  if (status == 403 && code == u"AUTH.PASSWORD_REQUIRED"_s) {
    return std::make_exception_ptr(PasswordRequiredException(message));
  }
  return std::make_exception_ptr(error);
}

QCoro::Task<api::DeleteAccountResponse> AuthRepository::deleteAccount(std::optional<QString> password) const {
  auto lifecycle = api_;
  std::optional<api::DeleteAccountRequest> request;
  if (password) {
    request.emplace();
    request->password = password;
  }
  std::optional<api::ApiReply<api::DeleteAccountApiResponse>> reply;
  std::exception_ptr mapped;
  try {
    reply = co_await lifecycle->deleteAccount(request);
  } catch (const foundation::HttpException& e) {
    mapped = mapHttpError(e);
  }
  if (mapped) std::rethrow_exception(mapped);
  if (!reply->data) throw EmptyReplyError(u"deleteAccount returned an empty body"_s);
  co_return api::DeleteAccountResponse(reply->data->data);
}

QCoro::Task<api::AuthTokens> AuthRepository::restoreAccount(api::RestoreAccountRequest request) const {
  auto lifecycle = api_;
  std::optional<api::ApiReply<api::RestoreAccountApiResponse>> reply;
  std::exception_ptr mapped;
  try {
    reply = co_await lifecycle->restoreAccount(std::move(request));
  } catch (const foundation::HttpException& e) {
    mapped = mapHttpError(e);
  }
  if (mapped) std::rethrow_exception(mapped);
  if (!reply->data) throw EmptyReplyError(u"restoreAccount returned an empty body"_s);
  co_return api::AuthTokens(reply->data->data);
}

const foundation::Provider<std::shared_ptr<AuthRepository>> authRepositoryProvider =
    foundation::Provider<std::shared_ptr<AuthRepository>>::keepAlive(
        QStringLiteral("authRepositoryProvider"),
        [](foundation::Ref& ref) { return std::make_shared<AuthRepository>(ref.watch(apiClientProvider)); });

}  // namespace halvoren
