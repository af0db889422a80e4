#include "app/core/session/auth_bootstrap_controller.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/errors/envelope_readers.h"
#include "app/core/session/login_landing.h"
#include "app/core/session/session_reset.h"
#include "app/core/session/workspace_bootstrap_providers.h"
#include "app/core/session/workspace_resolution_exception.h"
#include "app/core/storage/db/app_database.h"
#include "app/core/storage/db/app_database_provider.h"

#include "foundation/http/http_exception.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {
// The cheapest statement: running it at all needs the whole open (health check and write included).
int openedDatabaseVersion(foundation::SqlConnection& c) { return c.userVersion(); }
}  // namespace

QString toString(BootstrapStatus status) {
  switch (status) {
    case BootstrapStatus::idle:
      return u"BootstrapStatus.idle"_s;
    case BootstrapStatus::resolving:
      return u"BootstrapStatus.resolving"_s;
    case BootstrapStatus::failed:
      return u"BootstrapStatus.failed"_s;
  }
  return {};
}

AuthBootstrapController::AuthBootstrapController(foundation::Ref& ref)
    : StateNotifier(BootstrapStatus::idle), container_(&ref.container()) {}

BootstrapStatus AuthBootstrapController::markFailed() {
  setState(BootstrapStatus::failed);
  return state();
}

bool AuthBootstrapController::isSessionDead(std::exception_ptr error) {
  std::optional<foundation::HttpException> http;
  try {
    std::rethrow_exception(error);
  } catch (const WorkspaceResolutionException& e) {
    http = e.cause();
  } catch (const foundation::HttpException& e) {
    http = e;
  } catch (...) {
  }
  if (!http || !http->response()) return false;
  const std::optional<int> status = http->response()->statusCode;
  if (status != 401 && status != 403) return false;
  const std::optional<QString> code = extractErrorCode(*http->response());
  return code && code->startsWith(u"AUTH."_s);
}

QCoro::Task<> AuthBootstrapController::resolve() {
  if (state() == BootstrapStatus::resolving) co_return;
  setState(BootstrapStatus::resolving);
  auto alive = lifetimeToken();
  foundation::ProviderContainer* container = container_;
  // A database the client cannot use is said for what it is, instead of a server that could not be reached,
  // and before the member of a signed-out start is sent on to sign in.
  std::shared_ptr<AppDatabase> database;
  try {
    database = container->read(appDatabaseProvider);
  } catch (...) {
  }
  if (database) {
    std::exception_ptr unusable;
    try {
      co_await database->run(openedDatabaseVersion);
    } catch (...) {
      unusable = std::current_exception();
    }
    if (!alive) co_return;
    if (unusable) {
      databaseProblem_ = database->problemOf(unusable);
      setState(BootstrapStatus::failed);
      co_return;
    }
  }
  databaseProblem_.reset();
  if (container->read(authStateControllerProvider).kind() == AuthState::Kind::Unauthenticated) {
    setState(BootstrapStatus::idle);
    co_return;
  }

  std::exception_ptr failure;
  try {
    auto service = container->read(workspaceBootstrapServiceProvider);
    const AuthState resolved = co_await service->resolve();
    if (!alive) co_return;
    co_await discoverPendingWorkspaceInvite(container, resolved);
    if (!alive) co_return;
    auto session = container->read(authStateControllerProvider.notifier());
    // A sign-out that happened meanwhile wins.
    if (session->state().kind() != AuthState::Kind::Unauthenticated) session->setState(resolved);
    setState(BootstrapStatus::idle);
    co_return;
  } catch (...) {
    failure = std::current_exception();
  }
  if (!alive) co_return;

  try {
    auto session = container->read(authStateControllerProvider.notifier());
    if (session->state().kind() == AuthState::Kind::Unauthenticated) {
      setState(BootstrapStatus::idle);
      co_return;
    }
    if (isSessionDead(failure)) {
      co_await endDeadSession();
      if (!alive) co_return;
      setState(BootstrapStatus::idle);
      co_return;
    }
  } catch (...) {
  }
  if (alive) setState(BootstrapStatus::failed);
}

QCoro::Task<> AuthBootstrapController::retry() {
  if (state() == BootstrapStatus::resolving) co_return;
  // What failed the last try may have been the local database: a cause gone by now no longer fails it.
  try {
    container_->read(appDatabaseProvider)->retryFailedOpen();
  } catch (...) {
  }
  co_await resolve();
}

QCoro::Task<> AuthBootstrapController::endDeadSession() {
  foundation::ProviderContainer* container = container_;
  auto alive = lifetimeToken();
  // The server refused these tokens: end the session the one way every session ends, so that the tokens
  // and the user's local data go with it.
  try {
    auto reset = container->read(sessionResetProvider);
    co_await reset();
  } catch (...) {
  }
  if (!alive) co_return;
  // Signed out even when the reset stopped early.
  try {
    container->read(authStateControllerProvider.notifier())->setState(AuthState::unauthenticated());
  } catch (...) {
  }
}

const foundation::NotifierProvider<AuthBootstrapController> authBootstrapControllerProvider =
    foundation::NotifierProvider<AuthBootstrapController>::keepAlive(
        QStringLiteral("authBootstrapControllerProvider"));

}  // namespace halvoren
