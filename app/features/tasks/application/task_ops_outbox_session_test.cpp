// ctest-label: realtime (the local database answers from its own thread)
#include "app/core/api/api_providers.h"
#include "app/core/auth/current_user.h"
#include "app/core/offline/background_test_fixture.h"
#include "app/core/platform/app_lifecycle.h"
#include "app/core/storage/db/app_database.h"
#include "app/core/storage/db/app_database_provider.h"
#include "app/core/storage/db/unkept_change_notice.h"
#include "app/features/tasks/application/task_ops_outbox_providers.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::testing::runAsync;
using foundation::testing::spinUntil;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

class TaskOpsOutboxSessionTest : public testing::BackgroundFixture {
 protected:
  std::vector<foundation::Override> overrides() override {
    auto list = BackgroundFixture::overrides();
    db = AppDatabase::atFile({.supportDirectory = [d = dir.path()] { return d; }});
    foundation::BaseOptions base;
    base.baseUrl = u"https://api.example.com"_s;
    transport = std::make_shared<foundation::FakeHttpTransport>(*clock);
    transport->setResponder([](const foundation::TransportRequest&) {
      return FakeReply::json(503, {{"success", false}});  // the server is down: every row stays queued
    });
    client = std::make_shared<foundation::HttpClient>(base, transport);
    list.push_back(appDatabaseProvider.overrideWithValue(db));
    list.push_back(apiClientProvider.overrideWithValue(client));
    list.push_back(initialAuthStateProvider.overrideWithValue(AuthState::authenticated(u"7"_s)));
    list.push_back(currentUserIdProvider.overrideWithValue(std::optional<qint64>(42)));
    return list;
  }
  void TearDown() override {
    BackgroundFixture::TearDown();
    runAsync([d = db]() { return d->close(); });
  }
  qint64 queuedRows(const QString& workspaceId) {
    auto count = [workspaceId](foundation::SqlConnection& c) {
      return c
          .select(u"SELECT count(*) FROM task_ops WHERE workspace_id = ?"_s,
                  {foundation::SqlValue(workspaceId)})
          .first()
          .at(0)
          .toInt64();
    };
    return runAsync([d = db, count]() { return d->run(count); });
  }

  QTemporaryDir dir;
  std::shared_ptr<AppDatabase> db;
  std::shared_ptr<foundation::FakeHttpTransport> transport;
  std::shared_ptr<foundation::HttpClient> client;
};

TEST_F(TaskOpsOutboxSessionTest, TheSessionDrainsItsWorkspaceAndSigningOutEndsIt) {
  auto outbox = container->read(taskOpsOutboxProvider);
  ASSERT_TRUE(outbox->isSignedIn());
  const auto key = runAsync([outbox]() { return outbox->createTask(TaskCreation{.title = u"Chairs"_s}); });
  ASSERT_TRUE(key && key->startsWith(u"l:"_s));
  // The enqueue poked the loop: the change is sent at once, and stays queued while the server is down.
  ASSERT_TRUE(spinUntil([&] { return !transport->requests().isEmpty(); }, 10s));
  EXPECT_EQ(transport->requests().first().url.path(), u"/api/v1/tasks"_s);
  EXPECT_EQ(queuedRows(u"7"_s), 1);

  setSession(AuthState::unauthenticated());
  EXPECT_FALSE(container->read(taskOpsOutboxProvider)->isSignedIn());
  // The old session's outbox no longer changes anything.
  EXPECT_EQ(runAsync([outbox]() { return outbox->createTask(TaskCreation{.title = u"Late"_s}); }),
            std::nullopt);
  EXPECT_EQ(queuedRows(u"7"_s), 1);

  // Another workspace gets its own queue; the first one's row waits for its workspace.
  setSession(AuthState::authenticated(u"8"_s));
  auto second = container->read(taskOpsOutboxProvider);
  ASSERT_TRUE(second->isSignedIn());
  runAsync([second]() { return second->createTask(TaskCreation{.title = u"Hall"_s}); });
  EXPECT_EQ(queuedRows(u"8"_s), 1);
  EXPECT_EQ(queuedRows(u"7"_s), 1);
}

TEST_F(TaskOpsOutboxSessionTest, RegainedConnectivityAndReturningToTheForegroundDrainAtOnce) {
  auto outbox = container->read(taskOpsOutboxProvider);
  runAsync([outbox]() { return outbox->createTask(TaskCreation{.title = u"Chairs"_s}); });
  ASSERT_TRUE(spinUntil([&] { return transport->requests().size() == 1; }, 10s));
  // The server was down: the loop now waits out its back-off, which the fake clock never reaches.
  auto requestsSettle = [&] {
    for (int i = 0; i < 3; ++i) queuedRows(u"7"_s);
    settle();
    return transport->requests().size();
  };
  setSocket(CentrifugoConnectionState::disconnected);
  reportInterface(true);
  EXPECT_EQ(requestsSettle(), 1) << "connecting is not online yet";
  setSocket(CentrifugoConnectionState::connected);
  ASSERT_EQ(connectivity(), ConnectivityStatus::online);
  ASSERT_TRUE(spinUntil([&] { return transport->requests().size() == 2; }, 10s)) << "online did not drain";
  reportInterface(false);
  EXPECT_EQ(requestsSettle(), 2) << "going offline drained";

  auto lifecycle = container->read(appLifecycleProvider.notifier());
  lifecycle->didChangeAppLifecycleState(AppLifecycleState::resumed);
  lifecycle->didChangeAppLifecycleState(AppLifecycleState::paused);
  const qsizetype inBackground = requestsSettle();
  lifecycle->didChangeAppLifecycleState(AppLifecycleState::resumed);
  ASSERT_TRUE(spinUntil([&] { return transport->requests().size() == inBackground + 1; }, 10s))
      << "resuming did not drain";
  lifecycle->didChangeAppLifecycleState(AppLifecycleState::resumed);
  EXPECT_EQ(requestsSettle(), inBackground + 1) << "staying in the foreground drained again";
}

// A change the queue could not write to the local database is not kept: the member is told why, and the
// caller still gets the failure. A change refused for what it holds is the caller's alone to say.
TEST_F(TaskOpsOutboxSessionTest, AChangeTheDatabaseCouldNotWriteIsToldWithItsCause) {
  auto outbox = container->read(taskOpsOutboxProvider);
  const auto key = runAsync([outbox]() { return outbox->createTask(TaskCreation{.title = u"Chairs"_s}); });
  ASSERT_TRUE(key);
  const auto notice = [this] { return container->read(unkeptChangeNoticeProvider); };
  ASSERT_FALSE(notice()) << "a change that was written is told as not kept";
  const auto failed = [](QCoro::Task<> change) {
    return runAsync([&]() -> QCoro::Task<bool> {
      try {
        co_await std::move(change);
      } catch (...) {
        co_return true;
      }
      co_return false;
    });
  };

  // Another program holds the file's write lock for longer than SQLite waits.
  foundation::SqlConnection holder;
  holder.open(dir.path() + u"/"_s + AppDatabase::fileName);
  holder.execute(u"BEGIN IMMEDIATE"_s);
  EXPECT_TRUE(failed(outbox->changeStatus(*key, u"START"_s))) << "the caller was not told";
  holder.execute(u"ROLLBACK"_s);
  ASSERT_TRUE(notice()) << "a task change the database could not write was not told to the member";
  EXPECT_EQ(notice()->problem, DatabaseProblem::heldByAnother);
  const int serial = notice()->serial;

  EXPECT_TRUE(failed(outbox->updateTask(*key, foundation::Json{{"title", 5}})));
  EXPECT_EQ(notice()->serial, serial) << "a change refused for what it holds was told as the local data's";
  EXPECT_FALSE(failed(outbox->changeStatus(*key, u"START"_s))) << "the change failed once the lock was gone";
  EXPECT_EQ(notice()->serial, serial);
}

}  // namespace
}  // namespace halvoren
