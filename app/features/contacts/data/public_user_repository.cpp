#include "app/features/contacts/data/public_user_repository.h"

#include "app/core/errors/envelope_readers.h"

#include "halvoren_api/api/user_public_api.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QString toString(PublicUserErrorReason reason) {
  switch (reason) {
    case PublicUserErrorReason::notFound:
      return u"PublicUserErrorReason.notFound"_s;
    case PublicUserErrorReason::rateLimited:
      return u"PublicUserErrorReason.rateLimited"_s;
    case PublicUserErrorReason::unknown:
      break;
  }
  return u"PublicUserErrorReason.unknown"_s;
}

PublicUserException::PublicUserException(PublicUserErrorReason reason, std::optional<QString> message,
                                         std::optional<foundation::HttpException> cause)
    : Error(u"PublicUserException("_s + toString(reason) + u"): "_s + message.value_or(QString())),
      reason_(reason),
      message_(std::move(message)),
      cause_(std::move(cause)) {}

PublicUserException PublicUserException::fromHttp(const foundation::HttpException& failure) {
  if (!failure.response())
    return PublicUserException(PublicUserErrorReason::unknown, failure.message(), failure);
  const foundation::HttpResponse& reply = *failure.response();
  const std::optional<QString> message = extractErrorMessage(reply);
  if (reply.statusCode == 404) return PublicUserException(PublicUserErrorReason::notFound, message, failure);
  if (reply.statusCode == 429)
    return PublicUserException(PublicUserErrorReason::rateLimited, message, failure);
  return PublicUserException(PublicUserErrorReason::unknown, message, failure);
}

PublicUserRepository::PublicUserRepository(std::shared_ptr<foundation::HttpClient> client)
    : client_(std::move(client)) {}

QCoro::Task<PublicUserProfile> PublicUserRepository::fetchByUsername(QString username) const {
  const auto api = std::make_shared<api::UserPublicApi>(client_);
  std::optional<foundation::HttpException> failure;
  std::optional<api::ApiReply<api::GetPublicUserApiResponse>> reply;
  try {
    reply = co_await api->getPublicUser(std::move(username));
  } catch (const foundation::HttpException& e) {
    failure = e;
  }
  if (failure) throw PublicUserException::fromHttp(*failure);
  if (!reply->data) throw PublicUserException(PublicUserErrorReason::unknown, std::nullopt);
  const api::PublicUserResponse& user = reply->data->data;
  co_return PublicUserProfile{user.username, user.firstName, user.lastNameInitial, user.avatarUrl};
}

}  // namespace halvoren
