// ctest-label: realtime (loopback sockets and servers, on real time)
// A task's history on the local test backend through the client's REST objects: a task the viewer sees
// answers with its creation by its creator, as the task card's history shows it; a task nobody has is not
// found. The reply decodes with the generated envelope.
#include "tests/support/signed_in_http_client.h"
#include "tests/support/test_backend.h"

#include "foundation/async/fake_clock.h"
#include "foundation/http/http_exception.h"
#include "foundation/testing/run_async.h"
#include "halvoren_api/api/task_core_api.h"

#include <gtest/gtest.h>

namespace halvoren::testing {
namespace task_history_backend_test {
namespace {

using namespace Qt::StringLiterals;
using foundation::HttpException;
using foundation::testing::runTask;

class TaskHistoryBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(backend_.seed(u"demo"_s));
    ASSERT_TRUE(backend_.start());
  }

  foundation::FakeClock clock_{foundation::DateTime::utc(2030, 6, 15, 9)};
  foundation::SystemClock realClock_;
  TestBackend backend_{clock_};
};

TEST_F(TaskHistoryBackendTest, ATaskTheViewerSeesHasItsCreationInItsHistoryAndAnUnknownTaskIsNotFound) {
  const api::TaskCoreApi tasks(signedInHttpClient(backend_, realClock_, TestBackend::demoPhone()));
  const api::TaskResponse task = runTask(tasks.getTask(1)).data.value().data;

  const api::ListTaskActivityApiResponse history =
      runTask(tasks.listTaskActivity(1, std::nullopt)).data.value();
  ASSERT_EQ(history.data.size(), 1);
  EXPECT_EQ(history.data[0].taskId, 1);
  EXPECT_EQ(history.data[0].kind, u"CREATED"_s);
  EXPECT_EQ(history.data[0].actorId, task.creatorId);
  EXPECT_EQ(history.data[0].createdAt, task.createdAt);
  EXPECT_FALSE(history.pagination.hasMore);

  int status = 0;
  try {
    runTask(tasks.listTaskActivity(987654, std::nullopt));
  } catch (const HttpException& e) {
    status = e.response() ? e.response()->statusCode.value_or(0) : 0;
  }
  EXPECT_EQ(status, 404);
}

}  // namespace
}  // namespace task_history_backend_test
}  // namespace halvoren::testing
