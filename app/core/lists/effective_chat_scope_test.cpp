// ctest-label: realtime (the local database answers from its own thread)
#include "app/core/lists/effective_chat_scope.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/lists/list_scope_store.h"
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
  void start(AuthState session) {
    container = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        kvDaoProvider.overrideWithValue(kv),
        initialAuthStateProvider.overrideWithValue(std::move(session)),
    });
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
