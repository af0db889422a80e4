#include "app/core/session/workspace_bootstrap_repository.h"

#include "app/core/session/empty_reply_error.h"

#include "foundation/http/http_exception.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

// The generated envelopes require "data", so a successful reply without it fails to decode (kind unknown,
// reply attached) instead of arriving empty. Such a reply means "nothing" here, as an empty body does.
bool isReplyWithoutData(const foundation::HttpException& error) {
  if (error.kind() != foundation::HttpErrorKind::unknown || !error.response()) return false;
  const auto& response = *error.response();
  if (!response.statusCode || *response.statusCode < 200 || *response.statusCode > 299) return false;
  const foundation::Json* body = response.data.json();
  if (!body || !body->is_object()) return false;
  const auto data = body->find("data");
  return data == body->end() || data->is_null();
}

}  // namespace

WorkspaceBootstrapRepository::WorkspaceBootstrapRepository(std::shared_ptr<foundation::HttpClient> client)
    : workspaces_(std::make_shared<api::WorkspaceCoreApi>(client)),
      auth_(std::make_shared<api::AuthApi>(std::move(client))) {}

bool WorkspaceBootstrapRepository::isFullMembership(const std::optional<QString>& membershipStatus) {
  return membershipStatus != u"GUEST"_s && membershipStatus != u"EXTERNAL_GUEST"_s;
}

QCoro::Task<QList<BootstrapWorkspace>> WorkspaceBootstrapRepository::listWorkspaces() const {
  auto workspacesApi = workspaces_;
  std::optional<api::ApiReply<api::ListWorkspacesApiResponse>> reply;
  try {
    reply = co_await workspacesApi->listWorkspaces();
  } catch (const foundation::HttpException& e) {
    if (!isReplyWithoutData(e)) throw;
  }
  QList<BootstrapWorkspace> memberships;
  if (!reply || !reply->data) co_return memberships;
  for (const auto& item : reply->data->data) {
    memberships.append(BootstrapWorkspace{item.id, isFullMembership(item.membershipStatus)});
  }
  co_return memberships;
}

QCoro::Task<QList<qint64>> WorkspaceBootstrapRepository::listWorkspaceIds() const {
  const auto memberships = co_await listWorkspaces();
  QList<qint64> ids;
  for (const auto& membership : memberships) ids.append(membership.id);
  co_return ids;
}

QCoro::Task<api::AuthTokens> WorkspaceBootstrapRepository::switchActiveWorkspace(qint64 workspaceId) const {
  auto authApi = auth_;
  std::optional<api::ApiReply<api::SwitchWorkspaceApiResponse>> reply;
  bool withoutData = false;
  try {
    api::SwitchWorkspaceRequest request;
    request.workspaceId = workspaceId;
    reply = co_await authApi->switchWorkspace(request);
  } catch (const foundation::HttpException& e) {
    if (!isReplyWithoutData(e)) throw;
    withoutData = true;
  }
  if (withoutData || !reply || !reply->data)
    throw EmptyReplyError(u"switchWorkspace returned an empty body"_s);
  co_return api::AuthTokens(reply->data->data);
}

}  // namespace halvoren
