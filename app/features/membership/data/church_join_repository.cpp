#include "app/features/membership/data/church_join_repository.h"

#include "app/core/errors/envelope_readers.h"
#include "app/core/errors/interceptor_failure.h"

#include "halvoren_api/api/workspace_core_api.h"

namespace halvoren {

using namespace Qt::StringLiterals;

ChurchJoinException::ChurchJoinException(ChurchJoinErrorReason reason, std::optional<QString> message,
                                         std::optional<foundation::Duration> retryAfter,
                                         std::optional<foundation::HttpException> cause)
    : Error(u"ChurchJoinException("_s + churchJoinErrorReasonName(reason) + u"): "_s +
            message.value_or(QString())),
      reason_(reason),
      message_(std::move(message)),
      retryAfter_(retryAfter),
      cause_(std::move(cause)) {}

ChurchJoinException ChurchJoinException::fromHttp(const foundation::HttpException& error) {
  const InterceptorFailure unwrapped =
      unwrapInterceptorFailure(error, {.rateLimit = true, .permissionDenied = true});
  const foundation::HttpException& failure = unwrapped.failure;
  const std::optional<QString>& fallback = unwrapped.wrapperMessage;
  if (!failure.response()) {
    return ChurchJoinException(ChurchJoinErrorReason::unknown,
                               fallback ? fallback : std::optional<QString>(failure.message()), std::nullopt,
                               failure);
  }
  const foundation::HttpResponse& reply = *failure.response();
  const std::optional<QString> code = extractErrorCode(reply);
  std::optional<QString> message = extractErrorMessage(reply);
  if (!message) message = fallback;
  const std::optional<int> status = reply.statusCode;
  if (status == 401) return ChurchJoinException(ChurchJoinErrorReason::unauthorized, message, {}, failure);
  if (status == 429) {
    return ChurchJoinException(ChurchJoinErrorReason::rateLimited, message, retryAfterOf(failure), failure);
  }
  ChurchJoinErrorReason reason = ChurchJoinErrorReason::unknown;
  if (code == u"WORKSPACE.NOT_PUBLIC"_s) reason = ChurchJoinErrorReason::notPublic;
  if (code == u"WORKSPACE.NOT_FOUND"_s) reason = ChurchJoinErrorReason::notFound;
  if (code == u"CONSENT.STALE_VERSION"_s) reason = ChurchJoinErrorReason::staleVersion;
  if (code == u"CONSENT.SET_INCOMPLETE"_s) reason = ChurchJoinErrorReason::setIncomplete;
  return ChurchJoinException(reason, message, std::nullopt, failure);
}

ChurchJoinRepository::ChurchJoinRepository(std::shared_ptr<foundation::HttpClient> client)
    : api_(std::make_shared<api::WorkspaceCoreApi>(std::move(client))) {}

QCoro::Task<api::MyWorkspaceMembershipDto> ChurchJoinRepository::join(QList<ConsentChoice> consents,
                                                                      QString slug) const {
  auto coreApi = api_;
  api::JoinWorkspaceRequest request;
  request.consents = consentItemsOf(consents);
  std::optional<api::ApiReply<api::JoinWorkspaceApiResponse>> reply;
  try {
    reply = co_await coreApi->joinWorkspace(std::move(slug), std::move(request));
  } catch (const foundation::HttpException& e) {
    throw ChurchJoinException::fromHttp(e);
  }
  if (!reply->data) {
    throw ChurchJoinException(ChurchJoinErrorReason::unknown, u"Empty response from joinWorkspace"_s);
  }
  co_return reply->data->data;
}

}  // namespace halvoren
