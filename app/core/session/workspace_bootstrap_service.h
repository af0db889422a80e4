// WorkspaceBootstrapService: chooses, switches and remembers the active workspace.
//
// resolve() picks the workspace for a confirmed session: the remembered one, else the one the access token
// was issued for, else the first full membership, else the first listed; it switches the server session when
// the token names another workspace and remembers the choice. switchTo()/switchInto() move into a given
// workspace; reclaimActiveWorkspace() re-selects one when the server says none is selected.
//
//   auto service = container.read(workspaceBootstrapServiceProvider);
//   AuthState state = co_await service->resolve();          // Authenticated("7") or AuthenticatedNoWorkspace
//   ReclaimResult r = co_await service->reclaimActiveWorkspace();
//
// Keeps no state of its own and takes no lock (re-selection is serialised by the workspace-claim
// interceptor). UI thread only; the service may be dropped while its calls run.
#pragma once

#include "app/core/auth/auth_state.h"
#include "app/core/platform/secure/token_store.h"
#include "app/core/session/active_workspace_store.h"
#include "app/core/session/workspace_bootstrap_repository.h"

#include "foundation/http/http_exception.h"

#include "foundation/async/task.h"

#include <memory>
#include <optional>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

enum class ReclaimResult { success, failure, noMembership };

// "ReclaimResult.success", …
QString toString(ReclaimResult result);

class WorkspaceBootstrapService : public std::enable_shared_from_this<WorkspaceBootstrapService> {
 public:
  WorkspaceBootstrapService(std::shared_ptr<WorkspaceBootstrapRepository> repository,
                            std::shared_ptr<TokenStore> tokenStore,
                            std::shared_ptr<ActiveWorkspaceStore> activeWorkspaceStore,
                            std::shared_ptr<foundation::Clock> clock);

  // Authenticated or AuthenticatedNoWorkspace. Without an answer from the server it falls back to the
  // remembered workspace; otherwise an HTTP failure becomes WorkspaceResolutionException and any other
  // failure (the local database) passes unchanged. A failed switch never fails it.
  QCoro::Task<AuthState> resolve();
  // Switch, save the new tokens, remember the id; the first failure stops the rest and reaches the caller.
  QCoro::Task<> switchTo(qint64 workspaceId);
  // Moves into the workspace even when the switch fails (the remembered id makes the next resolve retry it).
  QCoro::Task<AuthState> switchInto(qint64 workspaceId);
  // Server failures give `failure`; only a failure of the key-value table propagates.
  QCoro::Task<ReclaimResult> reclaimActiveWorkspace();

  // No answer came from the server: connection errors, time-outs, and unknown failures without a reply.
  static bool isTransport(const foundation::HttpException& error);

 private:
  QCoro::Task<std::optional<qint64>> tokenWorkspaceClaim();
  QCoro::Task<qint64> preferredWorkspaceId(QList<BootstrapWorkspace> memberships,
                                           std::optional<qint64> claim);
  QCoro::Task<> persist(api::AuthTokens tokens);
  QCoro::Task<bool> trySwitch(qint64 workspaceId);
  QCoro::Task<std::optional<qint64>> rememberedId();

  std::shared_ptr<WorkspaceBootstrapRepository> repository_;
  std::shared_ptr<TokenStore> tokenStore_;
  std::shared_ptr<ActiveWorkspaceStore> activeWorkspaceStore_;
  std::shared_ptr<foundation::Clock> clock_;
};

}  // namespace halvoren
