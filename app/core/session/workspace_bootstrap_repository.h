// WorkspaceBootstrapRepository: the two REST calls the workspace bootstrap needs: the user's memberships and
// the switch of the server session into another workspace. Both go through the shared API client, so its
// interceptors (token refresh, forced sign-outs, workspace claim) apply.
//
//   auto repo = container.read(workspaceBootstrapRepositoryProvider);
//   QList<BootstrapWorkspace> mine = co_await repo->listWorkspaces();
//   api::AuthTokens tokens = co_await repo->switchActiveWorkspace(mine.first().id);
//
// HTTP failures reach the caller unchanged. UI thread only; the repository may be dropped while a call runs.
#pragma once

#include "foundation/http/http_client.h"
#include "halvoren_api/api/auth_api.h"
#include "halvoren_api/api/workspace_core_api.h"

#include "foundation/async/task.h"

#include <QtCore/QList>

#include <memory>
#include <optional>

namespace halvoren {

// One membership of the user, in the server's order.
struct BootstrapWorkspace {
  qint64 id = 0;
  bool isFullMember = true;
  bool operator==(const BootstrapWorkspace&) const = default;
};

class WorkspaceBootstrapRepository {
 public:
  explicit WorkspaceBootstrapRepository(std::shared_ptr<foundation::HttpClient> client);

  // A reply without a body or without "data" is an empty list.
  QCoro::Task<QList<BootstrapWorkspace>> listWorkspaces() const;
  QCoro::Task<QList<qint64>> listWorkspaceIds() const;
  // A reply without a body or without "data" fails with EmptyReplyError.
  QCoro::Task<api::AuthTokens> switchActiveWorkspace(qint64 workspaceId) const;

  // Guests ("GUEST", "EXTERNAL_GUEST") are not full members; every other status, or none, is.
  static bool isFullMembership(const std::optional<QString>& membershipStatus);

 private:
  std::shared_ptr<api::WorkspaceCoreApi> workspaces_;
  std::shared_ptr<api::AuthApi> auth_;
};

}  // namespace halvoren
