// ctest-label: realtime (the local database answers from its own thread)
// The groups list: loading while not signed in with a workspace, the cache first and then the server's list,
// and a failed synchronisation shown only while no group is on screen.
#include "app/features/groups/application/groups_list_controller.h"

#include "app/core/offline/list_sync_status.h"
#include "app/features/groups/application/groups_application_test_support.h"
#include "app/features/groups/data/groups_repository.h"
#include "app/features/groups/domain/groups_exception.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::Json;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

class GroupsListControllerTest : public testing::GroupsServerFixture {
 protected:
  void listen() {
    keep.push_back(container->listen(groupsListControllerProvider, [](const auto&...) {}));
  }
  foundation::AsyncValue<QList<SmallGroup>> value() { return container->read(groupsListControllerProvider); }
  QStringList names() {
    const auto v = value();
    QStringList out;
    if (!v.hasValue() || v.hasError()) return {u"<none>"_s};
    for (const SmallGroup& g : *v.valueOrNull()) out.append(g.name);
    return out;
  }
  SyncStatus status() { return container->read(listSyncStatusProvider(u"groups"_s)); }
};

TEST_F(GroupsListControllerTest, WithoutAWorkspaceTheListStaysLoadingAndAsksNothing) {
  for (AuthState session :
       {AuthState::unauthenticated(), AuthState::authenticatedNoWorkspace(), AuthState::sessionResolving()}) {
    start(session);
    listen();
    foundation::testing::settleUi();
    clock.advance(5s);
    foundation::testing::settleUi();
    EXPECT_TRUE(value().isLoading());
    EXPECT_FALSE(value().hasValue());
    EXPECT_TRUE(transport->requests().isEmpty());
    keep.clear();
    container.reset();
  }
}

TEST_F(GroupsListControllerTest, ShowsTheServersGroupsInListOrderAfterTheSync) {
  Json pinned = testing::groupReplyJson(2, u"Zeta"_s);
  pinned["isPinned"] = true;
  route(u"GET /api/v1/groups"_s,
        testing::teamPageReply(Json::array(
            {testing::groupReplyJson(1, u"beta"_s), pinned, testing::groupReplyJson(3, u"Alpha"_s)})));
  start(AuthState::authenticated(u"1"_s));
  listen();
  ASSERT_TRUE(waitFor([&] {
    return names() == QStringList({u"Zeta"_s, u"Alpha"_s, u"beta"_s});
  })) << names().join(u", ").toStdString();
  EXPECT_EQ(hitsOf(u"GET /api/v1/groups"_s), 1);
}

TEST_F(GroupsListControllerTest, AFailedFirstSyncWithAnEmptyCacheIsTheListsError) {
  struct Case {
    const char* what;
    foundation::FakeReply reply;
  };
  const Case cases[] = {
      {"a refusal", errorReply(403, nullptr)},
      {"a reply that cannot be read", foundation::FakeReply::json(200, {{"success", true}, {"data", "x"}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    route(u"GET /api/v1/groups"_s, c.reply);
    start(AuthState::authenticated(u"1"_s));
    listen();
    ASSERT_TRUE(waitFor([&] { return value().hasError(); }));
    try {
      std::rethrow_exception(value().error());
    } catch (const GroupsException&) {
    } catch (...) {
      ADD_FAILURE() << "the error is not the groups failure";
    }
    EXPECT_NE(status().phase, SyncPhase::offline) << "a server fault is no outage";

    // A later pass that succeeds brings the list back.
    route(u"GET /api/v1/groups"_s,
          testing::teamPageReply(Json::array({testing::groupReplyJson(1, u"One"_s)})));
    foundation::testing::runAsync([&]() -> QCoro::Task<> {
      co_await container->read(groupsListControllerProvider.notifier())->refresh();
    });
    ASSERT_TRUE(waitFor([&] { return names() == QStringList{u"One"_s}; }))
        << names().join(u", ").toStdString();
    keep.clear();
    container.reset();
    settleDatabase();
    run([&]() -> QCoro::Task<> {
      co_await db->run([](foundation::SqlConnection& c) { c.execute(u"DELETE FROM small_groups"_s); });
    });
  }
}

TEST_F(GroupsListControllerTest, AFailedSyncLeavesGroupsOnScreenAndOnlyTheStatusTells) {
  route(u"GET /api/v1/groups"_s, testing::teamPageReply(Json::array({testing::groupReplyJson(1, u"One"_s)})));
  start(AuthState::authenticated(u"1"_s));
  listen();
  ASSERT_TRUE(waitFor([&] { return names() == QStringList{u"One"_s}; }));
  route(u"GET /api/v1/groups"_s,
        foundation::FakeReply::fail(foundation::HttpErrorKind::connectionError, u"refused"_s));
  foundation::testing::runAsync([&]() -> QCoro::Task<> {
    co_await container->read(groupsListControllerProvider.notifier())->refresh();
  });
  ASSERT_TRUE(waitFor([&] { return status().phase == SyncPhase::offline; }));
  EXPECT_FALSE(value().hasError());
  EXPECT_EQ(names(), QStringList{u"One"_s});

  route(u"GET /api/v1/groups"_s, errorReply(500, "INTERNAL"));
  foundation::testing::runAsync([&]() -> QCoro::Task<> {
    co_await container->read(groupsListControllerProvider.notifier())->refresh();
  });
  EXPECT_FALSE(value().hasError());
  EXPECT_EQ(names(), QStringList{u"One"_s});
}

}  // namespace
}  // namespace halvoren
