#include "app/features/tasks/data/tasks_api.h"

#include "app/features/tasks/data/tasks_exception.h"
#include "foundation/http/http_exception.h"
#include "halvoren_api/src/api/api_testing.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::HttpErrorKind;
using foundation::Json;
using foundation::testing::runTask;
using namespace Qt::StringLiterals;

class TasksApiTest : public api::testing::ApiTest {
 protected:
  TasksApi tasksApi{client};

  // Runs `call`, which must fail with a TasksException, and returns it.
  template <typename T>
  TasksException failureOf(QCoro::Task<T> call) {
    try {
      runTask(clock, std::move(call));
    } catch (const TasksException& e) {
      return e;
    }
    ADD_FAILURE() << "no TasksException";
    return TasksException(TasksErrorReason::unknown, std::nullopt);
  }
  static Json refusalBody(const char* code, const char* message) {
    Json error = Json::object();
    if (code) error["code"] = code;
    if (message) error["message"] = message;
    return {{"success", false}, {"data", nullptr}, {"error", error}};
  }
  static Json taskJson() {
    return {{"id", 7},
            {"workspaceId", 1},
            {"path", ""},
            {"depth", 0},
            {"title", "T"},
            {"status", "NEW"},
            {"priority", "LOW"},
            {"scopeType", "NONE"},
            {"isConfidential", false},
            {"needsAcceptance", false},
            {"allowAssigneeReschedule", false},
            {"overdue", false},
            {"returnedCount", 0},
            {"subtaskTotal", 0},
            {"subtaskDone", 0},
            {"participants", Json::array()},
            {"createdAt", "2026-01-01T00:00:00Z"},
            {"updatedAt", "2026-01-01T00:00:00Z"}};
  }
};

TEST_F(TasksApiTest, RepliesMapToReasonStatusAndNetworkFlag) {
  struct Case {
    int status;
    const char* code;
    TasksErrorReason reason;
    bool network;
  };
  using R = TasksErrorReason;
  const Case cases[] = {
      {503, "TASKS.MODULE_DISABLED", R::moduleDisabled, true},
      {503, "TASKS.CONFLICT", R::unknown, true},
      {403, "TASKS.MODULE_DISABLED", R::moduleDisabled, false},
      {401, "TASKS.MODULE_DISABLED", R::unauthorized, false},
      {408, nullptr, R::unknown, true},
      {429, nullptr, R::unknown, true},
      {404, "TASKS.NOT_FOUND", R::unknown, false},
      {409, "TASKS.CONFLICT", R::unknown, false},
      {500, nullptr, R::unknown, true},
  };
  for (const Case& c : cases) {
    transport->enqueue(FakeReply::json(c.status, refusalBody(c.code, "Refused")));
    const TasksException e = failureOf(tasksApi.getTask(7));
    EXPECT_EQ(e.reason(), c.reason) << c.status;
    EXPECT_EQ(e.statusCode(), c.status);
    EXPECT_EQ(e.isNetwork(), c.network) << c.status;
    EXPECT_EQ(e.code(), c.code ? std::optional<QString>(QString::fromLatin1(c.code)) : std::nullopt);
    EXPECT_EQ(e.message(), u"Refused"_s);
    EXPECT_TRUE(e.cause());
  }
}

TEST_F(TasksApiTest, FailuresWithoutReplyAreNetworkOnlyWhenTheClassifierSaysSo) {
  transport->enqueue(FakeReply::fail(HttpErrorKind::connectionError, u"refused"_s));
  const TasksException lost = failureOf(tasksApi.getTask(7));
  EXPECT_EQ(lost.reason(), TasksErrorReason::unknown);
  EXPECT_EQ(lost.statusCode(), std::nullopt);
  EXPECT_TRUE(lost.isNetwork());

  transport->enqueue(FakeReply::fail(HttpErrorKind::cancel));
  EXPECT_FALSE(failureOf(tasksApi.getTask(7)).isNetwork());

  // A reply that arrived but does not decode is an answer, not a lost connection.
  transport->enqueue(FakeReply::json(200, {{"success", true}, {"data", {{"id", "seven"}}}}));
  const TasksException unreadable = failureOf(tasksApi.getTask(7));
  EXPECT_EQ(unreadable.statusCode(), 200);
  EXPECT_EQ(unreadable.code(), std::nullopt);
  EXPECT_FALSE(unreadable.isNetwork());
}

TEST_F(TasksApiTest, TextFormNamesReasonCodeAndMessage) {
  transport->enqueue(FakeReply::json(409, refusalBody("TASKS.CONFLICT", "Changed meanwhile")));
  EXPECT_EQ(failureOf(tasksApi.getTask(7)).toString(),
            u"TasksException(TasksErrorReason.unknown): TASKS.CONFLICT Changed meanwhile"_s);
  transport->enqueue(FakeReply::json(400, {{"success", false}}));
  EXPECT_EQ(failureOf(tasksApi.getTask(7)).toString(), u"TasksException(TasksErrorReason.unknown):  "_s);
}

TEST_F(TasksApiTest, RepliesWithoutPayloadGiveEmptyResultsOrTheFixedFailure) {
  const FakeReply empty = FakeReply::json(200, Json(nullptr));
  transport->enqueue(empty);
  EXPECT_TRUE(runTask(clock, tasksApi.replaceParticipants(7, {}, u"k"_s)).isEmpty());
  transport->enqueue(empty);
  EXPECT_EQ(runTask(clock, tasksApi.listActivity(7, std::nullopt)), TaskActivityPage{});
  transport->enqueue(empty);
  EXPECT_EQ(runTask(clock, tasksApi.ensureChat(7)), std::nullopt);
  transport->enqueue(empty);
  const TasksException e = failureOf(tasksApi.getTask(7));
  EXPECT_EQ(e.message(), u"Empty envelope from the tasks API"_s);
  EXPECT_EQ(e.statusCode(), std::nullopt);
  EXPECT_FALSE(e.isNetwork());
  transport->enqueue(empty);
  EXPECT_EQ(failureOf(tasksApi.syncPage(std::nullopt, std::nullopt)).message(),
            u"Empty envelope from GET /tasks/sync"_s);
}

TEST_F(TasksApiTest, OnlyReplayedChangesCarryTheIdempotencyKey) {
  const auto keyOfLast = [&] { return lastRequest().headers.value(u"Idempotency-Key"_s); };
  transport->enqueue(FakeReply::json(200, envelope(taskJson())));
  runTask(clock, tasksApi.changeStatus(7, api::ChangeTaskStatusRequest{}, u"op-1"_s));
  EXPECT_EQ(keyOfLast(), u"op-1"_s);
  transport->enqueue(FakeReply::json(200, envelope(nullptr)));
  runTask(clock, tasksApi.deleteChecklistItem(7, 12, u"op-2"_s));
  EXPECT_EQ(keyOfLast(), u"op-2"_s);
  EXPECT_EQ(lastRequest().url.path(), u"/api/v1/tasks/7/checklist/12"_s);

  transport->enqueue(FakeReply::json(200, envelope(taskJson())));
  runTask(clock, tasksApi.getTask(7));
  EXPECT_EQ(keyOfLast(), std::nullopt);
  transport->enqueue(FakeReply::json(200, envelope({{"chatId", 5}})));
  EXPECT_EQ(runTask(clock, tasksApi.ensureChat(7)), 5);
  EXPECT_EQ(keyOfLast(), std::nullopt);
  transport->enqueue(FakeReply::json(200, envelope(nullptr)));
  runTask(clock, tasksApi.requestDueChange(7, foundation::DateTime::utc(2026, 5, 1), std::nullopt));
  EXPECT_EQ(keyOfLast(), std::nullopt);
  Json page = envelope(Json::array());
  page["pagination"] = {{"cursor", "c2"}, {"hasMore", true}};
  transport->enqueue(FakeReply::json(200, page));
  const TaskActivityPage activity = runTask(clock, tasksApi.listActivity(7, u"c1"_s));
  EXPECT_EQ(keyOfLast(), std::nullopt);
  EXPECT_EQ(activity.nextCursor, u"c2"_s);
  EXPECT_TRUE(activity.hasMore);
}

}  // namespace
}  // namespace halvoren
