#include "app/features/membership/data/workspace_invite_repository.h"

#include "app/core/errors/envelope_readers.h"
#include "app/core/errors/interceptor_failure.h"

#include "halvoren_api/api/workspace_core_api.h"
#include "halvoren_api/api/workspace_invite_preview_api.h"

namespace halvoren {

using namespace Qt::StringLiterals;

WorkspaceInviteException WorkspaceInviteException::fromHttp(const foundation::HttpException& error) {
  // A wrapped failure is read through its original, whose reply is the server's.
  const foundation::HttpException failure =
      unwrapInterceptorFailure(error, {.rateLimit = true, .permissionDenied = true}).failure;
  const std::optional<foundation::HttpResponse>& reply = failure.response();
  if (!reply || !reply->statusCode) return WorkspaceInviteException(WorkspaceInviteErrorReason::load);
  const int status = *reply->statusCode;
  const std::optional<QString> code = extractErrorCode(*reply);
  switch (status) {
    case 401:
      return WorkspaceInviteException(WorkspaceInviteErrorReason::unauthorized);
    case 404:
      return WorkspaceInviteException(WorkspaceInviteErrorReason::notFound);
    case 429:
      return WorkspaceInviteException(WorkspaceInviteErrorReason::rateLimited);
    case 409:
      if (code == u"CONSENT.SET_INCOMPLETE"_s)
        return WorkspaceInviteException(WorkspaceInviteErrorReason::setIncomplete);
      if (code == u"CONSENT.STALE_VERSION"_s)
        return WorkspaceInviteException(WorkspaceInviteErrorReason::consentStale);
      break;
    case 410:
      return WorkspaceInviteException(code == u"WORKSPACE.INVITE_EXHAUSTED"_s
                                          ? WorkspaceInviteErrorReason::exhausted
                                          : WorkspaceInviteErrorReason::expired);
    default:
      break;
  }
  return WorkspaceInviteException(WorkspaceInviteErrorReason::unknown);
}

WorkspaceInviteRepository::WorkspaceInviteRepository(std::shared_ptr<foundation::HttpClient> client)
    : previewApi_(std::make_shared<api::WorkspaceInvitePreviewApi>(client)),
      coreApi_(std::make_shared<api::WorkspaceCoreApi>(std::move(client))) {}

QCoro::Task<WorkspaceInvitePreview> WorkspaceInviteRepository::preview(QString token) const {
  auto previewApi = previewApi_;
  std::optional<api::ApiReply<api::PreviewWorkspaceInviteApiResponse>> reply;
  try {
    reply = co_await previewApi->previewWorkspaceInvite(std::move(token));
  } catch (const foundation::HttpException& e) {
    throw WorkspaceInviteException::fromHttp(e);
  }
  if (!reply->data) throw WorkspaceInviteException(WorkspaceInviteErrorReason::load);
  co_return workspaceInvitePreviewFromApi(reply->data->data);
}

QCoro::Task<WorkspaceInviteAcceptOutcome> WorkspaceInviteRepository::accept(
    QString token, QList<ConsentChoice> consents) const {
  auto coreApi = coreApi_;
  api::AcceptWorkspaceInviteRequest request;
  request.consents = consentItemsOf(consents);
  std::optional<api::ApiReply<api::AcceptWorkspaceInviteApiResponse>> reply;
  try {
    reply = co_await coreApi->acceptWorkspaceInvite(std::move(token), std::move(request));
  } catch (const foundation::HttpException& e) {
    throw WorkspaceInviteException::fromHttp(e);
  }
  if (!reply->data) throw WorkspaceInviteException(WorkspaceInviteErrorReason::unknown);
  co_return WorkspaceInviteAcceptOutcome{};
}

}  // namespace halvoren
