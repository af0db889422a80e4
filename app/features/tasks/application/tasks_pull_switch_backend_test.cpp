// ctest-label: realtime (loopback sockets and servers, on real time)
// A pull pass of the tasks whose pages span a workspace switch: every page goes with the session of its
// moment while the pass writes under the workspace it began with, so once the session changed the pass
// writes nothing more. The client's task data layer against the local test backend over real HTTP; the
// switch goes through the session notifier and the database's write gate as in the client, and the pages
// are held on the backend's fake clock.
#include "app/core/auth/auth_state_controller.h"
#include "app/core/session/session_write_gate.h"
#include "app/core/storage/db/app_database_provider.h"
#include "app/core/storage/db/db_test_support.h"
#include "app/features/tasks/data/tasks_backend_testing.h"
#include "foundation/async/fake_clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/provider_container.h"
#include "tests/support/backend_session_testing.h"
#include "tests/support/test_backend.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::testing::spinUntil;
using testing::BackendFault;
using testing::BackendSession;
using testing::TasksClientTesting;
using testing::TestBackend;

const QString kPassWorkspace = u"1"_s;

class TasksPullSwitchTest : public testing::DbTestBase {
 protected:
  void SetUp() override {
    ASSERT_TRUE(backend_.seed(u"demo"_s));
    ASSERT_TRUE(backend_.start());
    maria_ = testing::signInToBackend(backend_, realClock_, TestBackend::demoSecondPhone());
    db_ = openDatabase();
    container_ = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        appDatabaseProvider.overrideWithValue(db_),
        initialAuthStateProvider.overrideWithValue(AuthState::authenticated(kPassWorkspace))});
    (void)container_->read(sessionWriteGateProvider);
    client_ = std::make_unique<TasksClientTesting>(db_, maria_.client, clock_, maria_.userId);
  }
  void TearDown() override {
    if (client_) client_->dispose();
  }

  qint64 syncRequests() const {
    const QList<testing::BackendRequest> requests = backend_.requests();
    return std::count_if(requests.begin(), requests.end(), [](const testing::BackendRequest& r) {
      return r.method == u"GET"_s && r.path == u"/api/v1/tasks/sync"_s;
    });
  }
  int rowsOf(const QString& table) const {
    testing::settleDatabase(*db_);
    return int(
        client_
            ->column(u"SELECT workspace_id FROM "_s + table + u" WHERE workspace_id = ?"_s, {kPassWorkspace})
            .size());
  }

  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  foundation::SystemClock realClock_;
  TestBackend backend_{*clock_};
  BackendSession maria_;
  std::shared_ptr<AppDatabase> db_;
  std::unique_ptr<foundation::ProviderContainer> container_;
  std::unique_ptr<TasksClientTesting> client_;
};

// A first pass (a snapshot): its first page answers before the switch, the rest after it.
TEST_F(TasksPullSwitchTest, APassSpanningASwitchWritesNoPageOfTheNewSessionUnderTheOldWorkspace) {
  backend_.setTaskSyncPageCap(3);
  backend_.setFault(u"GET"_s, u"/api/v1/tasks/sync"_s, BackendFault{.delay = 5s});
  bool ended = false;
  foundation::spawn(
      [repo = client_->repo, me = maria_.userId, &ended]() -> QCoro::Task<> {
        co_await repo->sync(me, kPassWorkspace);
        ended = true;
      },
      u"[test]"_s);
  ASSERT_TRUE(spinUntil([&] { return syncRequests() == 1; }, 10s)) << "the pass never asked for a page";
  clock_->advance(5s);
  ASSERT_TRUE(spinUntil([&] { return syncRequests() == 2; }, 10s))
      << "the pass never asked for a second page (ended: " << ended << ", asked " << syncRequests() << ")";

  container_->read(authStateControllerProvider.notifier())->setState(AuthState::authenticated(u"2"_s));
  backend_.clearFaults();
  clock_->advance(5s);
  ASSERT_TRUE(spinUntil([&] { return ended; }, 10s)) << "the pass never ended";

  EXPECT_EQ(rowsOf(u"tasks"_s), 0) << "pages answered after the switch were written under the old workspace";
  EXPECT_EQ(rowsOf(u"task_projects"_s), 0);
}

}  // namespace
}  // namespace halvoren
