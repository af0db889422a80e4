// PendingInviteDiscovery: finds the workspace invites waiting for the signed-in user.
//
// Sign-in and the home screen must go on without invites when the lookup fails, so nothing here throws:
// any failure of the request or of its reply reads as "no invites".
//
//   auto discovery = container.read(pendingInviteDiscoveryProvider);
//   std::optional<QString> token = co_await discovery->firstToken();
//
// pendingInvitesListProvider and homePendingInviteProvider wait for the signed-in user id first (and are
// recomputed when it changes); without a user they give no invites and send nothing. UI thread only; the
// discovery may be dropped while its requests run.
#pragma once

#include "app/core/api/api_providers.h"
#include "app/core/auth/current_user.h"

#include "foundation/di/future_provider.h"
#include "foundation/di/provider.h"
#include "foundation/http/http_client.h"
#include "halvoren_api/api/my_workspace_invite_api.h"

#include "foundation/async/task.h"

#include <QtCore/QList>

#include <memory>
#include <optional>

namespace halvoren {

class PendingInviteDiscovery {
 public:
  explicit PendingInviteDiscovery(std::shared_ptr<foundation::HttpClient> client);

  // The user's pending invites in the server's order; empty on any failure or a reply without data.
  QCoro::Task<QList<api::MyWorkspaceInviteResponse>> all() const;
  QCoro::Task<std::optional<api::MyWorkspaceInviteResponse>> firstInvite() const;
  QCoro::Task<std::optional<QString>> firstToken() const;

 private:
  std::shared_ptr<api::MyWorkspaceInviteApi> api_;
};

extern const foundation::Provider<std::shared_ptr<PendingInviteDiscovery>> pendingInviteDiscoveryProvider;

QCoro::Task<QList<api::MyWorkspaceInviteResponse>> pendingInvitesList(foundation::Ref ref);
QCoro::Task<std::optional<api::MyWorkspaceInviteResponse>> homePendingInvite(foundation::Ref ref);

extern const foundation::FutureProvider<QList<api::MyWorkspaceInviteResponse>> pendingInvitesListProvider;

extern const foundation::FutureProvider<std::optional<api::MyWorkspaceInviteResponse>>
    homePendingInviteProvider;

}  // namespace halvoren
