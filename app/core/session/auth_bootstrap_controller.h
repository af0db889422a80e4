// AuthBootstrapController: makes sure at start that the local database can be used and confirms a session
// whose tokens were found on the device.
//
// resolve() first runs a statement on the local database as the boot read left it: when it cannot be used
// (held by another program, a read-only folder, a full disk), the status becomes `failed` with
// databaseProblem() naming why, and nothing else happens. For a signed-out start that is all it does (the
// status returns to `idle`, and the splash moves on). Otherwise it asks the server for the user's workspaces
// (through the workspace bootstrap), offers a pending invite to a user without a workspace, and sets the
// final session state. When the server cannot be asked, the status becomes `failed` and the session stays
// resolving. A server that refuses the session (401/403 with an "AUTH." code) ends it through the session
// reset, so that the dead tokens and the user's local data do not stay behind.
//
// retry() is the splash's Retry: it lets a database whose open failed open afresh (the lock released, space
// freed), then resolves again. resolve() never reopens: the boot read has already waited out SQLite's lock
// wait once this start, and waiting it out a second time would only hold back what the member is told.
//
//   container.read(authBootstrapControllerProvider.notifier())->resolve();   // never fails
//   scope_.watch(authBootstrapControllerProvider, [this](BootstrapStatus s) { showRetry(s ==
//   BootstrapStatus::failed); });
//
// A sign-out while resolve() waits wins over the resolved state. Kept alive for the container's life;
// UI thread only.
#pragma once

#include "app/core/storage/db/database_problem.h"

#include "foundation/di/notifier_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/state_notifier.h"

#include "foundation/async/task.h"

#include <exception>
#include <optional>

namespace halvoren {

enum class BootstrapStatus { idle, resolving, failed };

// "BootstrapStatus.idle", …
QString toString(BootstrapStatus status);

class AuthBootstrapController : public foundation::StateNotifier<BootstrapStatus> {
 public:
  explicit AuthBootstrapController(foundation::Ref& ref);

  // Does nothing while a resolution runs.
  QCoro::Task<> resolve();
  // Reopens a database whose open failed, then resolve().
  QCoro::Task<> retry();
  BootstrapStatus markFailed();
  // Why the last resolve() failed when the local database was the cause; none when it was not (the server),
  // or once a resolve() got past the database.
  std::optional<DatabaseProblem> databaseProblem() const { return databaseProblem_; }

  // A refusal of the session itself: a 401 or 403 whose error code begins with "AUTH." (looked for inside a
  // WorkspaceResolutionException too).
  static bool isSessionDead(std::exception_ptr error);

 private:
  QCoro::Task<> endDeadSession();

  foundation::ProviderContainer* container_;
  std::optional<DatabaseProblem> databaseProblem_;
};

extern const foundation::NotifierProvider<AuthBootstrapController> authBootstrapControllerProvider;

}  // namespace halvoren
