#include "app/core/session/workspace_bootstrap_service.h"

#include "app/core/session/active_workspace_claim.h"
#include "app/core/session/workspace_resolution_exception.h"
#include "foundation/async/clock.h"

#include <algorithm>
#include <chrono>

namespace halvoren {

using namespace Qt::StringLiterals;
using foundation::HttpErrorKind;
using foundation::HttpException;

QString toString(ReclaimResult result) {
  switch (result) {
    case ReclaimResult::success:
      return u"ReclaimResult.success"_s;
    case ReclaimResult::failure:
      return u"ReclaimResult.failure"_s;
    case ReclaimResult::noMembership:
      return u"ReclaimResult.noMembership"_s;
  }
  return {};
}

WorkspaceBootstrapService::WorkspaceBootstrapService(
    std::shared_ptr<WorkspaceBootstrapRepository> repository, std::shared_ptr<TokenStore> tokenStore,
    std::shared_ptr<ActiveWorkspaceStore> activeWorkspaceStore, std::shared_ptr<foundation::Clock> clock)
    : repository_(std::move(repository)),
      tokenStore_(std::move(tokenStore)),
      activeWorkspaceStore_(std::move(activeWorkspaceStore)),
      clock_(std::move(clock)) {}

bool WorkspaceBootstrapService::isTransport(const HttpException& error) {
  switch (error.kind()) {
    case HttpErrorKind::connectionError:
    case HttpErrorKind::connectionTimeout:
    case HttpErrorKind::receiveTimeout:
    case HttpErrorKind::sendTimeout:
      return true;
    case HttpErrorKind::unknown:
      return !error.response();
    default:
      return false;
  }
}

QCoro::Task<AuthState> WorkspaceBootstrapService::resolve() {
  auto self = shared_from_this();  // the service may be dropped by its provider while this runs
  QList<BootstrapWorkspace> memberships;
  std::optional<HttpException> failure;
  try {
    memberships = co_await repository_->listWorkspaces();
  } catch (const HttpException& e) {
    failure = e;
  }
  if (failure) {
    if (isTransport(*failure)) {
      const auto remembered = co_await activeWorkspaceStore_->read();
      if (remembered) co_return AuthState::authenticated(*remembered);
    }
    throw WorkspaceResolutionException(*failure);
  }

  if (memberships.isEmpty()) {
    co_await activeWorkspaceStore_->clear();
    co_return AuthState::authenticatedNoWorkspace();
  }

  const std::optional<qint64> claim = co_await tokenWorkspaceClaim();
  const qint64 preferred = co_await preferredWorkspaceId(memberships, claim);
  if (claim != preferred) {
    // The session goes on with the tokens it has when the switch does not work out.
    try {
      auto tokens = co_await repository_->switchActiveWorkspace(preferred);
      co_await persist(std::move(tokens));
    } catch (...) {
    }
  }
  const QString id = QString::number(preferred);
  co_await activeWorkspaceStore_->save(id);
  co_return AuthState::authenticated(id);
}

QCoro::Task<> WorkspaceBootstrapService::switchTo(qint64 workspaceId) {
  auto self = shared_from_this();
  auto tokens = co_await repository_->switchActiveWorkspace(workspaceId);
  co_await persist(std::move(tokens));
  co_await activeWorkspaceStore_->save(QString::number(workspaceId));
}

QCoro::Task<AuthState> WorkspaceBootstrapService::switchInto(qint64 workspaceId) {
  auto self = shared_from_this();
  co_await trySwitch(workspaceId);
  const QString id = QString::number(workspaceId);
  co_await activeWorkspaceStore_->save(id);
  co_return AuthState::authenticated(id);
}

QCoro::Task<ReclaimResult> WorkspaceBootstrapService::reclaimActiveWorkspace() {
  auto self = shared_from_this();
  const std::optional<qint64> stored = co_await rememberedId();
  if (stored && co_await trySwitch(*stored)) co_return ReclaimResult::success;

  std::optional<QList<qint64>> ids;
  try {
    ids = co_await repository_->listWorkspaceIds();
  } catch (...) {
  }
  if (!ids) co_return ReclaimResult::failure;
  if (ids->isEmpty()) {
    co_await activeWorkspaceStore_->clear();
    co_return ReclaimResult::noMembership;
  }
  const qint64 first = ids->first();
  if (first == stored) co_return ReclaimResult::failure;  // already tried above
  co_return co_await trySwitch(first) ? ReclaimResult::success : ReclaimResult::failure;
}

QCoro::Task<std::optional<qint64>> WorkspaceBootstrapService::tokenWorkspaceClaim() {
  const auto tokens = co_await tokenStore_->read();
  if (!tokens) co_return std::nullopt;
  co_return activeWorkspaceClaim(tokens->accessToken);
}

QCoro::Task<std::optional<qint64>> WorkspaceBootstrapService::rememberedId() {
  const auto text = co_await activeWorkspaceStore_->read();
  if (!text) co_return std::nullopt;
  co_return parseWholeNumber(*text);
}

QCoro::Task<qint64> WorkspaceBootstrapService::preferredWorkspaceId(QList<BootstrapWorkspace> memberships,
                                                                    std::optional<qint64> claim) {
  const auto isMember = [&memberships](qint64 id) {
    return std::any_of(memberships.cbegin(), memberships.cend(), [id](const auto& m) { return m.id == id; });
  };
  const std::optional<qint64> remembered = co_await rememberedId();
  if (remembered && isMember(*remembered)) co_return *remembered;
  if (claim && isMember(*claim)) co_return *claim;
  for (const auto& membership : memberships) {
    if (membership.isFullMember) co_return membership.id;
  }
  co_return memberships.first().id;
}

QCoro::Task<> WorkspaceBootstrapService::persist(api::AuthTokens tokens) {
  const foundation::DateTime now = clock_->now();
  const AuthTokens stored{tokens.accessToken, tokens.refreshToken,
                          now + std::chrono::seconds(tokens.accessExpiresIn),
                          now + std::chrono::seconds(tokens.refreshExpiresIn)};
  co_await tokenStore_->save(stored);
}

QCoro::Task<bool> WorkspaceBootstrapService::trySwitch(qint64 workspaceId) {
  try {
    co_await switchTo(workspaceId);
    co_return true;
  } catch (...) {
  }
  co_return false;
}

}  // namespace halvoren
