// ctest-label: realtime (the local database answers from its own thread)
#include "app/core/lists/effective_chat_scope.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/lists/list_scope_store.h"
#include "app/core/lists/workspace_scope_defaults.h"
#include "app/core/storage/db/daos/kv/kv_providers.h"
#include "app/core/storage/db/db_test_support.h"

#include "foundation/async/fake_clock.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::testing::runAsync;
using foundation::testing::runTask;
using testing::settleDatabase;
using namespace Qt::StringLiterals;

class EffectiveChatScopeTest : public testing::DbTestBase {
 protected:
  void SetUp() override {
    db = openDatabase();
    kv = std::make_shared<KvDao>(db, std::make_shared<foundation::FakeClock>());
  }
  void TearDown() override {
    container.reset();
    settleDatabase(*db);
  }
  void start(AuthState session, std::optional<QList<WorkspaceScopeDefaults>> live = std::nullopt) {
    container = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        kvDaoProvider.overrideWithValue(kv),
        initialAuthStateProvider.overrideWithValue(std::move(session)),
        workspaceScopeDefaultsProvider.overrideWithValue(std::move(live)),
    });
  }
  ListScope contactScope() {
    auto* c = container.get();
    return runAsync([c]() { return c->future(effectiveContactScopeProvider); });
  }
  ListScope scope() {
    auto* c = container.get();
    return runAsync([c]() { return c->future(effectiveChatScopeProvider); });
  }

  std::shared_ptr<AppDatabase> db;
  std::shared_ptr<KvDao> kv;
  std::unique_ptr<foundation::ProviderContainer> container;
};

TEST_F(EffectiveChatScopeTest, TheChoiceWinsThenTheWorkspaceDefaultThenAllWorkspaces) {
  struct Case {
    const char* what;
    std::optional<const char*> choice;
    std::optional<const char*> ownWorkspaceOnly;
    AuthState session;
    ListScope expected;
  };
  const Case cases[] = {
      {"nothing stored", std::nullopt, std::nullopt, AuthState::authenticated(u"12"_s), ListScope::all},
      {"a default", std::nullopt, "true", AuthState::authenticated(u"12"_s), ListScope::activeWorkspace},
      {"a choice over the default", "ALL", "true", AuthState::authenticated(u"12"_s), ListScope::all},
      {"an unreadable choice", "SOME", "true", AuthState::authenticated(u"12"_s), ListScope::activeWorkspace},
      {"another workspace's rows", "ACTIVE_WORKSPACE", "true", AuthState::authenticated(u"13"_s),
       ListScope::all},
      {"signed out", "ACTIVE_WORKSPACE", "true", AuthState::unauthenticated(), ListScope::all},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    runTask(kv->clearAll());
    if (c.choice) runTask(kv->setString(u"lists.scope.chats.12"_s, QString::fromLatin1(*c.choice)));
    if (c.ownWorkspaceOnly) {
      runTask(kv->setString(u"lists.scope.chats.default.12"_s, QString::fromLatin1(*c.ownWorkspaceOnly)));
    }
    start(c.session);
    EXPECT_EQ(scope(), c.expected);
  }
}

TEST(ListScopeResolutionTest, ChoiceThenLiveFlagThenStoredDefaultThenAll) {
  const QList<WorkspaceScopeDefaults> live{{.workspaceId = 12, .chatsOwnWorkspaceOnly = true},
                                           {.workspaceId = 15, .contactsOwnWorkspaceOnly = true}};
  struct Case {
    const char* what;
    ListScopeInputs in;
    ScopedList list;
    std::optional<bool> stored;
    ListScope expected;
  };
  const Case cases[] = {
      {"choice over everything", {ListScope::all, 12, live}, ScopedList::chats, true, ListScope::all},
      {"live flag over the stored default",
       {std::nullopt, 15, live},
       ScopedList::chats,
       true,
       ListScope::all},
      {"live flag of the list asked for",
       {std::nullopt, 15, live},
       ScopedList::contacts,
       false,
       ListScope::activeWorkspace},
      {"active workspace not in the list", {std::nullopt, 99, live}, ScopedList::chats, true, ListScope::all},
      {"stored default before the list loads",
       {std::nullopt, 12, std::nullopt},
       ScopedList::chats,
       true,
       ListScope::activeWorkspace},
      {"nothing at all", {std::nullopt, 12, std::nullopt}, ScopedList::chats, std::nullopt, ListScope::all},
      {"no active workspace", {std::nullopt, std::nullopt, live}, ScopedList::chats, true, ListScope::all},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(resolveListScope(c.in, c.list, c.stored), c.expected);
  }
  EXPECT_TRUE(listScopeNeedsStoredDefault({std::nullopt, 12, std::nullopt}));
  EXPECT_FALSE(listScopeNeedsStoredDefault({std::nullopt, 12, live}));
  EXPECT_FALSE(listScopeNeedsStoredDefault({ListScope::all, 12, std::nullopt}));
}

TEST_F(EffectiveChatScopeTest, TheLoadedWorkspaceListOverridesTheStoredDefault) {
  runTask(kv->setString(u"lists.scope.chats.default.12"_s, u"true"_s));
  runTask(kv->setString(u"lists.scope.contacts.default.12"_s, u"true"_s));
  start(AuthState::authenticated(u"12"_s));
  EXPECT_EQ(scope(), ListScope::activeWorkspace);
  EXPECT_EQ(contactScope(), ListScope::activeWorkspace);
  // The list arrives with both flags absent: its word is the server's now.
  start(AuthState::authenticated(u"12"_s), QList<WorkspaceScopeDefaults>{{.workspaceId = 12}});
  EXPECT_EQ(scope(), ListScope::all);
  EXPECT_EQ(contactScope(), ListScope::all);
  // A workspace id that is no number is no active workspace.
  start(AuthState::authenticated(u"grace"_s), QList<WorkspaceScopeDefaults>{{12, true, true}});
  EXPECT_EQ(scope(), ListScope::all);
}

TEST_F(EffectiveChatScopeTest, DefaultsAreRememberedForEveryWorkspaceInOneBatch) {
  ListScopeStore store(kv);
  runTask(store.rememberDefaults({{.workspaceId = 12, .chatsOwnWorkspaceOnly = true}, {.workspaceId = 15}}));
  EXPECT_EQ(runTask(kv->getString(u"lists.scope.chats.default.12"_s)), u"true"_s);
  EXPECT_EQ(runTask(kv->getString(u"lists.scope.contacts.default.12"_s)), u"false"_s);
  EXPECT_EQ(runTask(kv->getString(u"lists.scope.chats.default.15"_s)), u"false"_s);
  // An empty list leaves the rows as they were.
  runTask(store.rememberDefaults({}));
  EXPECT_EQ(runTask(kv->getString(u"lists.scope.chats.default.12"_s)), u"true"_s);
}

TEST_F(EffectiveChatScopeTest, ANewChoiceIsInForceAtOnceAndStoredForTheWorkspace) {
  start(AuthState::authenticated(u"12"_s));
  EXPECT_EQ(scope(), ListScope::all);
  auto* c = container.get();
  runAsync([c]() { return chooseChatScope(c, ListScope::activeWorkspace); });
  EXPECT_EQ(scope(), ListScope::activeWorkspace);
  EXPECT_EQ(runTask(kv->getString(u"lists.scope.chats.12"_s)), u"ACTIVE_WORKSPACE"_s);

  // Without a workspace the choice lives in memory only.
  start(AuthState::authenticatedNoWorkspace());
  c = container.get();
  runAsync([c]() { return chooseChatScope(c, ListScope::activeWorkspace); });
  EXPECT_EQ(scope(), ListScope::activeWorkspace);
}

}  // namespace
}  // namespace halvoren
