// ctest-label: realtime (the local database answers from its own thread)
#include "app/features/membership/application/my_workspaces_providers.h"

#include "app/core/session/session_test_support.h"
#include "app/core/session/workspace_bootstrap_providers.h"
#include "app/core/storage/db/daos/kv/kv_providers.h"
#include "app/features/home/domain/workspace_membership.h"
#include "app/features/membership/application/workspace_switch_controller.h"

#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

Json workspaceJson(qint64 id, const char* name, const char* slug,
                   std::optional<bool> chatsOwnOnly = std::nullopt) {
  Json w{{"id", id},
         {"name", name},
         {"slug", slug},
         {"type", "CHURCH"},
         {"role", "Member"},
         {"memberCount", 3},
         {"kind", {{"label", " Youth club "}, {"icon", "club"}}}};
  if (chatsOwnOnly) w["chatsOwnWorkspaceOnly"] = *chatsOwnOnly;
  return w;
}

class MyWorkspacesTest : public testing::SessionFixture {
 protected:
  void SetUp() override {
    transport->setResponder([this](const foundation::TransportRequest& r) {
      const QString key = QString::fromLatin1(r.method) + u' ' + r.url.path();
      calls << key;
      if (key == u"GET /api/v1/workspaces"_s) return testing::envelopeReply(workspaces);
      if (key == u"GET /api/v1/workspace/me/permissions"_s) return permissions;
      if (key == u"POST /api/v1/auth/workspace/switch"_s) return switchReply;
      return FakeReply::json(404, {{"success", false}});
    });
  }
  void start(AuthState session) {
    keep.clear();
    container.reset();
    container = makeContainer({initialAuthStateProvider.overrideWithValue(std::move(session)),
                               myWorkspaceMembershipProvider.overrideWith(fetchMyWorkspaceMembership)});
    keep.push_back(container->listen(myWorkspacesProvider, [](const auto&...) {}));
  }
  WorkspaceList list() {
    auto* c = container.get();
    return run([c]() { return c->future(myWorkspacesProvider); });
  }
  MyWorkspaceMembership membership() {
    auto* c = container.get();
    keep.push_back(container->listen(myWorkspaceMembershipProvider, [](const auto&...) {}));
    return run([c]() { return c->future(myWorkspaceMembershipProvider); });
  }
  void TearDown() override {
    keep.clear();
    container.reset();
    settleDatabase();
  }

  Json workspaces = Json::array(
      {workspaceJson(12, "Grace Church", "grace", true), workspaceJson(15, "Riverside", "riverside")});
  FakeReply permissions =
      testing::envelopeReply({{"permissions", {"workspace:member:read", 7, "workspace:role:manage"}},
                              {"membershipStatus", "MEMBER"}});
  FakeReply switchReply = FakeReply::json(500, {{"success", false}});
  QStringList calls;
  std::vector<foundation::Subscription> keep;
};

TEST_F(MyWorkspacesTest, TheActiveWorkspaceIsTheSessionsNumericId) {
  struct Case {
    const char* what;
    AuthState session;
    std::optional<qint64> id;
  };
  const Case cases[] = {
      {"signed in to 12", AuthState::authenticated(u"12"_s), 12},
      {"an id that is no number", AuthState::authenticated(u"grace"_s), std::nullopt},
      {"no workspace", AuthState::authenticatedNoWorkspace(), std::nullopt},
      {"signed out", AuthState::unauthenticated(), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start(c.session);
    list();
    EXPECT_EQ(container->read(activeWorkspaceIdProvider), c.id);
    EXPECT_EQ(container->read(activeWorkspaceProvider).has_value(), c.id.has_value());
  }
  start(AuthState::authenticated(u"99"_s));
  list();
  EXPECT_FALSE(container->read(activeWorkspaceProvider));  // not in the list
  EXPECT_EQ(container->read(myWorkspaceByIdProvider(15))->name, u"Riverside"_s);
  EXPECT_TRUE(container->read(listScopeFilterAvailableProvider));
}

TEST_F(MyWorkspacesTest, ASlugIsFoundWithoutAnActiveWorkspaceAndComparedExactly) {
  start(AuthState::authenticatedNoWorkspace());
  auto* c = container.get();
  EXPECT_EQ(run([c]() { return c->future(myWorkspaceMembershipIdForSlugProvider(u"riverside"_s)); }), 15);
  EXPECT_EQ(run([c]() { return c->future(myWorkspaceMembershipIdForSlugProvider(u"Riverside"_s)); }),
            std::nullopt);
}

TEST_F(MyWorkspacesTest, TheListIsRememberedForTheNextStart) {
  start(AuthState::authenticated(u"12"_s));
  list();
  auto kv = container->read(kvDaoProvider);
  // The copies are written in the background, one row after the other.
  const auto row = [&](const QString& key) {
    std::optional<QString> value;
    for (int i = 0; i < 100 && !value; ++i) {
      settleDatabase();
      value = run([kv, key]() { return kv->getString(key); });
    }
    return value.value_or(QString());
  };
  EXPECT_EQ(foundation::parseJson(row(u"workspace.names"_s).toUtf8()),
            (Json{{"12", "Grace Church"}, {"15", "Riverside"}}));
  EXPECT_EQ(foundation::parseJson(row(u"workspace.kinds"_s).toUtf8())["12"],
            (Json{{"label", "Youth club"}, {"icon", "club"}}));
  EXPECT_EQ(row(u"lists.scope.chats.default.12"_s), u"true"_s);
  EXPECT_EQ(row(u"lists.scope.chats.default.15"_s), u"false"_s);
}

TEST_F(MyWorkspacesTest, TheMembershipComesFromTheServer) {
  start(AuthState::authenticated(u"12"_s));
  const MyWorkspaceMembership m = membership();
  EXPECT_EQ(m.permissions, (QSet<QString>{u"workspace:member:read"_s, u"workspace:role:manage"_s}));
  EXPECT_FALSE(container->read(isGuestInActiveWorkspaceProvider));
  keep.push_back(container->listen(canManageMemberRoleProvider, [](const auto&...) {}));
  auto* c = container.get();
  run([c]() { return c->future(myWorkspacePermissionsProvider); });
  EXPECT_TRUE(container->read(canManageMemberRoleProvider));
  EXPECT_FALSE(container->read(canChangeMembershipStatusProvider));

  permissions =
      testing::envelopeReply({{"permissions", Json::array()}, {"membershipStatus", "EXTERNAL_GUEST"}});
  start(AuthState::authenticated(u"15"_s));
  membership();
  EXPECT_TRUE(container->read(isGuestInActiveWorkspaceProvider));

  // A body that is no JSON object: no permission passes and nobody is a guest.
  permissions = FakeReply::json(200, Json::array());
  start(AuthState::authenticated(u"15"_s));
  EXPECT_EQ(membership(), MyWorkspaceMembership{});
  EXPECT_FALSE(container->read(isGuestInActiveWorkspaceProvider));
}

TEST_F(MyWorkspacesTest, TheStoredCodesOfferTheMembershipModuleBeforeTheServerAnswers) {
  // An earlier run fetched the membership of 12 (with the read permission) and of 15 (without).
  start(AuthState::authenticated(u"12"_s));
  membership();
  const FakeReply reader = permissions;
  permissions = testing::envelopeReply({{"permissions", Json::array()}, {"membershipStatus", "MEMBER"}});
  start(AuthState::authenticated(u"15"_s));
  membership();
  auto kv = container->read(kvDaoProvider);
  ASSERT_TRUE(foundation::testing::spinUntil(
      [&] {
        settleDatabase();
        const auto stored = run([kv]() { return kv->getString(u"workspace.permissions"_s); });
        return stored && stored->contains(u"\"15\""_s) && stored->contains(u"\"12\""_s);
      },
      10s));

  // The next start: the server is slow to answer.
  const struct {
    const char* what;
    QString workspace;
    bool offered;
  } cases[] = {{"stored with the permission", u"12"_s, true},
               {"stored without", u"15"_s, false},
               {"never fetched", u"99"_s, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    permissions = FakeReply(reader).withResponseDelay(10s);
    keep.clear();
    container.reset();
    container =
        makeContainer({initialAuthStateProvider.overrideWithValue(AuthState::authenticated(c.workspace)),
                       myWorkspaceMembershipProvider.overrideWith(fetchMyWorkspaceMembership),
                       canViewMembershipModuleProvider.overrideWith(membershipModuleVisible)});
    keep.push_back(container->listen(storedWorkspacePermissionsProvider, [](const auto&...) {}));
    auto* cc = container.get();
    run([cc]() { return cc->future(storedWorkspacePermissionsProvider); });
    keep.push_back(container->listen(canViewMembershipModuleProvider, [](const auto&...) {}));
    EXPECT_FALSE(container->read(myWorkspaceMembershipProvider).hasValue()) << "the server has not answered";
    EXPECT_EQ(container->read(canViewMembershipModuleProvider), c.offered);
    // Once it answers, its membership decides.
    clock.advance(10s);
    run([cc]() { return cc->future(myWorkspaceMembershipProvider); });
    EXPECT_TRUE(container->read(canViewMembershipModuleProvider));
  }
}

TEST_F(MyWorkspacesTest, AFailedSwitchLeavesEverythingOnThePreviousWorkspace) {
  start(AuthState::authenticated(u"12"_s));
  list();
  auto switcher = container->read(workspaceSwitchControllerProvider.notifier());
  keep.push_back(container->listen(workspaceSwitchControllerProvider, [](const auto&...) {}));

  EXPECT_FALSE(run([switcher]() { return switcher->switchTo(15); }));
  EXPECT_EQ(session().workspaceId(), u"12"_s);
  EXPECT_EQ(container->read(activeWorkspaceIdProvider), 12);
  EXPECT_EQ(container->read(activeWorkspaceProvider)->name, u"Grace Church"_s);
  EXPECT_EQ(container->read(workspaceSwitchControllerProvider).phase, WorkspaceSwitchPhase::error);
  EXPECT_FALSE(remembered());

  switchReply = testing::tokensReply(testing::jwtWithPayload({{"sub", "101"}, {"activeWorkspace", 15}}));
  EXPECT_TRUE(run([switcher]() { return switcher->switchTo(15); }));
  EXPECT_EQ(session().workspaceId(), u"15"_s);
  EXPECT_EQ(container->read(workspaceSwitchControllerProvider).phase, WorkspaceSwitchPhase::done);
  EXPECT_EQ(remembered(), u"15"_s);
  list();
  EXPECT_EQ(container->read(activeWorkspaceProvider)->name, u"Riverside"_s);

  // To the active workspace: nothing is asked.
  calls.clear();
  EXPECT_TRUE(run([switcher]() { return switcher->switchTo(15); }));
  EXPECT_FALSE(calls.contains(u"POST /api/v1/auth/workspace/switch"_s));
}

TEST_F(MyWorkspacesTest, ASwitchWhoseServiceCannotBeBuiltEndsInTheErrorState) {
  keep.clear();
  container.reset();
  container = makeContainer({initialAuthStateProvider.overrideWithValue(AuthState::authenticated(u"12"_s)),
                             myWorkspaceMembershipProvider.overrideWith(fetchMyWorkspaceMembership),
                             workspaceBootstrapServiceProvider.overrideWith(
                                 [](foundation::Ref&) -> std::shared_ptr<WorkspaceBootstrapService> {
                                   throw std::runtime_error("no service");
                                 })});
  auto switcher = container->read(workspaceSwitchControllerProvider.notifier());
  keep.push_back(container->listen(workspaceSwitchControllerProvider, [](const auto&...) {}));

  EXPECT_FALSE(run([switcher]() { return switcher->switchTo(15); }));
  EXPECT_EQ(container->read(workspaceSwitchControllerProvider).phase, WorkspaceSwitchPhase::error);
  EXPECT_EQ(session().workspaceId(), u"12"_s);
}

}  // namespace
}  // namespace halvoren
