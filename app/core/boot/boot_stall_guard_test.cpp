#include "app/core/boot/boot_stall_guard.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/session/auth_bootstrap_controller.h"

#include "foundation/async/error.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::ProviderContainer;

struct Guarded {
  QStringList reports;
  AuthState::Kind session;
  BootstrapStatus status;
};

Guarded guard(AuthState start, std::optional<BootstrapStatus> status) {
  ProviderContainer container({initialAuthStateProvider.overrideWithValue(start)});
  if (status == BootstrapStatus::failed)
    container.read(authBootstrapControllerProvider.notifier())->markFailed();
  if (status == BootstrapStatus::resolving) {
    container.read(authBootstrapControllerProvider.notifier())->setState(BootstrapStatus::resolving);
  }
  Guarded result;
  ensureBootResolveCannotStall(container, [&](const QString& text) { result.reports.append(text); });
  result.session = container.read(authStateControllerProvider).kind();
  result.status = container.read(authBootstrapControllerProvider);
  return result;
}

TEST(BootStallGuardTest, OnlyAResolvingSessionWhoseBootstrapNeverStartedIsMarkedFailed) {
  const auto stalled = guard(AuthState::sessionResolving(), std::nullopt);
  EXPECT_EQ(stalled.reports, QStringList{u"boot resolve never started — surfacing the splash retry"_s});
  EXPECT_EQ(stalled.status, BootstrapStatus::failed);
  EXPECT_EQ(stalled.session, AuthState::Kind::AuthSessionResolving);

  struct Case {
    const char* name;
    AuthState start;
    std::optional<BootstrapStatus> status;
  };
  const Case untouched[] = {
      {"signed out", AuthState::unauthenticated(), std::nullopt},
      {"signed in", AuthState::authenticated(u"3"_s), std::nullopt},
      {"no workspace", AuthState::authenticatedNoWorkspace(), std::nullopt},
      {"resolving", AuthState::sessionResolving(), BootstrapStatus::resolving},
      {"already failed", AuthState::sessionResolving(), BootstrapStatus::failed},
  };
  for (const auto& c : untouched) {
    const auto result = guard(c.start, c.status);
    EXPECT_TRUE(result.reports.isEmpty()) << c.name;
    EXPECT_EQ(result.session, c.start.kind()) << c.name;
    EXPECT_EQ(result.status, c.status.value_or(BootstrapStatus::idle)) << c.name;
  }
}

TEST(BootStallGuardTest, AStateThatCannotBeReadDropsTheSessionToSignedOut) {
  ProviderContainer container({
      initialAuthStateProvider.overrideWithValue(AuthState::sessionResolving()),
      authBootstrapControllerProvider.overrideWith(
          [](foundation::Ref&) -> std::shared_ptr<AuthBootstrapController> {
            throw foundation::StateError(u"bootstrap unavailable"_s);
          }),
  });
  QStringList reports;
  EXPECT_NO_THROW(
      ensureBootResolveCannotStall(container, [&](const QString& text) { reports.append(text); }));
  EXPECT_EQ(reports,
            QStringList{u"boot resolve unrecoverable (bootstrap unavailable) — dropping to signed out"_s});
  EXPECT_EQ(container.read(authStateControllerProvider).kind(), AuthState::Kind::Unauthenticated);
}

}  // namespace
}  // namespace halvoren
