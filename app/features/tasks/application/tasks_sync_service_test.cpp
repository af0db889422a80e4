// ctest-label: realtime (the local database answers from its own thread)
#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/core/storage/db/daos/kv/kv_providers.h"
#include "app/features/tasks/application/task_ops_outbox_providers.h"
#include "app/features/tasks/application/tasks_application_test_support.h"
#include "app/features/tasks/application/tasks_sync_providers.h"
#include "app/features/tasks/data/kv_tasks_sync_token_store.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using foundation::testing::runAsync;
using foundation::testing::spinUntil;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

class TasksSyncServiceTest : public testing::TasksApplicationTest {
 protected:
  int syncRequests() const { return requestsTo(syncPath); }
  // Starts the service and waits for its first pass to end.
  std::shared_ptr<TasksSyncService> startedService() {
    auto service = container->read(tasksSyncServiceProvider);
    EXPECT_TRUE(spinUntil([&] { return syncRequests() == 1; }, 10s));
    auto tokens = std::make_shared<KvTasksSyncTokenStore>(container->read(kvDaoProvider));
    // The pass records its success last.
    EXPECT_TRUE(spinUntil(
        [&] { return runAsync([tokens]() { return tokens->readLastSyncOkMs(u"7"_s); }).has_value(); }, 10s));
    letPassesReachTheServer();
    baseline = syncRequests();
    return service;
  }
  // A nudge arms the 400 ms debounce.
  bool nudged() {
    const auto next = clock->nextTimerIn();
    return next && *next == TasksSyncService::nudgeDebounce;
  }

  int baseline = 0;
};

TEST_F(TasksSyncServiceTest, ABurstOfNudgesMakesOnePassFourHundredMillisecondsAfterTheLast) {
  auto service = startedService();
  for (int i = 0; i < 5; ++i) {
    service->nudge();
    clock->advance(100ms);
  }
  // The fifth nudge was 100 ms ago.
  clock->advance(299ms);
  letPassesReachTheServer();
  EXPECT_EQ(syncRequests(), baseline);
  clock->advance(1ms);
  ASSERT_TRUE(spinUntil([&] { return syncRequests() == baseline + 1; }, 10s));
  clock->advance(1s);
  letPassesReachTheServer();
  EXPECT_EQ(syncRequests(), baseline + 1);
}

TEST_F(TasksSyncServiceTest, SignedOutThereIsNoLoopAndNudgesStartNoTimer) {
  setSession(AuthState::unauthenticated());
  auto service = container->read(tasksSyncServiceProvider);
  EXPECT_FALSE(service->hasLoop());
  const int timers = clock->pendingTimerCount();
  service->nudge();
  EXPECT_EQ(clock->pendingTimerCount(), timers);
  runAsync([service]() { return service->refresh(); });
  EXPECT_EQ(syncRequests(), 0);
}

TEST_F(TasksSyncServiceTest, OnlyTaskSyncPublicationsOfTheUserChannelNudge) {
  startedService();
  container->read(tasksRealtimeProvider);
  const QByteArray ignored[] = {R"({"event":"chat.activity","chatId":1})", R"([{"event":"task.sync"}])",
                                QByteArray("{\"event\":\"task.sync\xff\"}"), "not json"};
  for (const QByteArray& bytes : ignored) publish(bytes);
  clock->advance(500ms);
  letPassesReachTheServer();
  EXPECT_EQ(syncRequests(), baseline);

  publish(R"({"event":"task.sync","taskId":5})");
  clock->advance(400ms);
  ASSERT_TRUE(spinUntil([&] { return syncRequests() == baseline + 1; }, 10s));
}

TEST_F(TasksSyncServiceTest, ComingBackToTheForegroundSyncsAtOnceButStayingThereDoesNot) {
  startedService();
  auto lifecycle = container->read(appLifecycleProvider.notifier());
  lifecycle->didChangeAppLifecycleState(AppLifecycleState::resumed);
  settle();
  letPassesReachTheServer();
  EXPECT_EQ(syncRequests(), baseline);
  lifecycle->didChangeAppLifecycleState(AppLifecycleState::paused);
  lifecycle->didChangeAppLifecycleState(AppLifecycleState::resumed);
  settle();
  ASSERT_TRUE(spinUntil([&] { return syncRequests() == baseline + 1; }, 10s));
}

TEST_F(TasksSyncServiceTest, SettledTaskChangesOfTheOutboxNudgeTheSync) {
  startedService();
  // The change is refused: the row fails, which is an event of the queue too.
  answer(
      u"POST /api/v1/tasks"_s,
      FakeReply::json(409, {{"success", false}, {"error", {{"code", "TASKS.CONFLICT"}, {"message", "no"}}}}));
  auto outbox = container->read(taskOpsOutboxProvider);
  runAsync([outbox]() { return outbox->createTask(TaskCreation{.title = u"Chairs"_s}); });
  // The refusal settles the row after the reply; its event arms the nudge.
  ASSERT_TRUE(spinUntil([&] { return nudged(); }, 10s));
  clock->advance(399ms);
  letPassesReachTheServer();
  EXPECT_EQ(syncRequests(), baseline);
  clock->advance(1ms);
  ASSERT_TRUE(spinUntil([&] { return syncRequests() == baseline + 1; }, 10s));
}

TEST_F(TasksSyncServiceTest, TheDataIsStaleOneMillisecondAfterADay) {
  const struct {
    std::optional<qint64> ageMs;
    bool stale;
  } cases[] = {{std::nullopt, false}, {86'400'000, false}, {86'400'001, true}};
  const auto kv = container->read(kvDaoProvider);
  auto tokens = std::make_shared<KvTasksSyncTokenStore>(kv);
  for (const auto& c : cases) {
    if (c.ageMs) {
      runAsync([tokens, at = clock->nowMs() - *c.ageMs, ticket = kv->ticket()]() {
        return tokens->writeLastSyncOkMs(u"7"_s, at, ticket);
      });
    }
    container->invalidate(tasksSyncStaleProvider);
    EXPECT_EQ(runAsync([this]() -> QCoro::Task<bool> {
                co_return co_await container->future(tasksSyncStaleProvider);
              }),
              c.stale)
        << c.ageMs.value_or(-1);
  }
  setSession(AuthState::unauthenticated());
  EXPECT_FALSE(runAsync(
      [this]() -> QCoro::Task<bool> { co_return co_await container->future(tasksSyncStaleProvider); }));
}

}  // namespace
}  // namespace halvoren
