// The task, task sync, project and template operations against the fake transport: each request shape the
// operations declare (two path ids, Idempotency-Key, fixed and optional queries, bodies and their absence, a
// raw partial change with explicit nulls), and replies that decode, that may carry null data, or that fail.
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_testing.h"
#include "halvoren_api/api/task_core_api.h"
#include "halvoren_api/api/task_project_api.h"
#include "halvoren_api/api/task_sync_api.h"
#include "halvoren_api/api/task_template_api.h"
#include "halvoren_api/src/api/api_testing.h"
#include "halvoren_api/src/model/model_decode_error.h"

#include <functional>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren::api {
namespace {

using foundation::FakeReply;
using foundation::HttpErrorKind;
using foundation::Json;
using foundation::testing::httpFailure;
using foundation::testing::runTask;

class TaskApiTest : public testing::ApiTest {
 protected:
  static Json stage(int id) {
    return {{"id", id},
            {"projectId", 7},
            {"name", "To do"},
            {"sortOrder", 0},
            {"isDefault", false},
            {"createdAt", "2025-01-01T00:00:00Z"},
            {"updatedAt", "2025-01-01T00:00:00Z"}};
  }

  TaskCoreApi tasks{client};
  TaskSyncApi sync{client};
  TaskProjectApi projects{client};
  TaskTemplateApi templates{client};
};

TEST_F(TaskApiTest, BuildsEachRequestAsItsOperationDeclares) {
  struct Case {
    const char* what;
    std::function<void()> send;
    const char* method;
    const char* url;
    std::optional<QByteArray> body;  // none: no body and no content type
    std::optional<QString> idempotencyKey;
  };
  const auto due = foundation::DateTime::utc(2025, 3, 1, 9, 30);
  const Case cases[] = {
      {"two integer ids, a partial change and the key",
       [&] {
         runTask(clock,
                 tasks.updateChecklistItem(7, 12, u"op-1"_s, UpdateChecklistItemRequest{.isDone = true}));
       },
       "PATCH", "https://api.example.com/api/v1/tasks/7/checklist/12", QByteArray(R"({"isDone":true})"),
       u"op-1"_s},
      {"creation with its key, date-time in UTC",
       [&] {
         runTask(clock, tasks.createTask(u"op-2"_s, CreateTaskRequest{.title = u"Chairs"_s, .dueAt = due}));
       },
       "POST", "https://api.example.com/api/v1/tasks",
       QByteArray(R"({"title":"Chairs","dueAt":"2025-03-01T09:30:00.000Z"})"), u"op-2"_s},
      {"an empty partial change is an empty object",
       [&] { runTask(clock, tasks.updateTask(7, u"op-3"_s, UpdateTaskRequest{})); }, "PATCH",
       "https://api.example.com/api/v1/tasks/7", QByteArray("{}"), u"op-3"_s},
      {"deletion never cascades and sends no body", [&] { runTask(clock, tasks.deleteTask(5, u"op-4"_s)); },
       "DELETE", "https://api.example.com/api/v1/tasks/5?cascade=false", std::nullopt, u"op-4"_s},
      {"empty tag list and no new tags",
       [&] {
         runTask(clock,
                 tasks.replaceTaskTags(5, u"op-5"_s, ReplaceTaskTagsRequest{.newTags = QList<QString>{}}));
       },
       "PUT", "https://api.example.com/api/v1/tasks/5/tags", QByteArray(R"({"tagIds":[],"newTags":[]})"),
       u"op-5"_s},
      {"chat made with a bare POST", [&] { runTask(clock, tasks.ensureTaskChat(9)); }, "POST",
       "https://api.example.com/api/v1/tasks/9/chat", std::nullopt, std::nullopt},
      {"due change asked without a key",
       [&] {
         runTask(clock, tasks.requestTaskDueChange(9, RequestTaskDueChangeRequest{.proposedDueAt = due}));
       },
       "POST", "https://api.example.com/api/v1/tasks/9/request-due-change",
       QByteArray(R"({"proposedDueAt":"2025-03-01T09:30:00.000Z"})"), std::nullopt},
      {"activity without a cursor", [&] { runTask(clock, tasks.listTaskActivity(9)); }, "GET",
       "https://api.example.com/api/v1/tasks/9/activity?size=50", std::nullopt, std::nullopt},
      {"activity cursor escaped, before the size",
       [&] { runTask(clock, tasks.listTaskActivity(9, u"a/b&c=d"_s)); }, "GET",
       "https://api.example.com/api/v1/tasks/9/activity?cursor=a%2Fb%26c%3Dd&size=50", std::nullopt,
       std::nullopt},
      {"first sync page of a snapshot", [&] { runTask(clock, sync.syncTasks()); }, "GET",
       "https://api.example.com/api/v1/tasks/sync?size=200", std::nullopt, std::nullopt},
      {"follow-up page of a delta", [&] { runTask(clock, sync.syncTasks(u"c1"_s, u"t1"_s)); }, "GET",
       "https://api.example.com/api/v1/tasks/sync?cursor=c1&syncToken=t1&size=200", std::nullopt,
       std::nullopt},
      {"stage reorder keeps the order",
       [&] {
         runTask(clock, projects.reorderProjectStages(7, ReorderProjectStagesRequest{{3, 1, 2}}));
       },
       "POST", "https://api.example.com/api/v1/tasks/projects/7/stages/reorder",
       QByteArray(R"({"stageIds":[3,1,2]})"), std::nullopt},
      {"stage recolour",
       [&] {
         runTask(clock, projects.updateProjectStage(7, 12, UpdateProjectStageRequest{.color = u"teal"_s}));
       },
       "PATCH", "https://api.example.com/api/v1/tasks/projects/7/stages/12",
       QByteArray(R"({"color":"teal"})"), std::nullopt},
      {"stage deletion without a body", [&] { runTask(clock, projects.deleteProjectStage(7, 12)); }, "DELETE",
       "https://api.example.com/api/v1/tasks/projects/7/stages/12", std::nullopt, std::nullopt},
      {"member added with its role",
       [&] {
         runTask(clock, projects.addProjectMember(
                            7, AddProjectMemberRequest{.userId = 7,
                                                       .role = AddProjectMemberRequestRoleEnum::MEMBER}));
       },
       "POST", "https://api.example.com/api/v1/tasks/projects/7/members",
       QByteArray(R"({"userId":7,"role":"MEMBER"})"), std::nullopt},
      {"presets listed by kind, first page of 50",
       [&] { runTask(clock, templates.listTaskTemplates(u"PRESET"_s)); }, "GET",
       "https://api.example.com/api/v1/tasks/templates?size=50&kind=PRESET", std::nullopt, std::nullopt},
      {"template update sends only what is set",
       [&] { runTask(clock, templates.updateTaskTemplate(4, UpdateTaskTemplateRequest{.active = false})); },
       "PATCH", "https://api.example.com/api/v1/tasks/templates/4", QByteArray(R"({"active":false})"),
       std::nullopt},
      {"raw partial change keeps its nulls",
       [&] {
         runTask(clock, templates.patchTaskTemplate(4, Json{{"description", ""}, {"projectId", nullptr}}));
       },
       "PATCH", "https://api.example.com/api/v1/tasks/templates/4",
       QByteArray(R"({"description":"","projectId":null})"), std::nullopt},
      {"template run without a body", [&] { runTask(clock, templates.runTaskTemplate(4)); }, "POST",
       "https://api.example.com/api/v1/tasks/templates/4/run", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    replyEmpty();
    c.send();
    expectLastRequest(QByteArray(c.method), QByteArray(c.url), c.body);
    const auto& sent = lastRequest();
    EXPECT_EQ(sent.headers.value(u"Idempotency-Key"_s), c.idempotencyKey);
    EXPECT_FALSE(sent.headers.contains(u"X-Api-Key"_s));
  }
}

TEST_F(TaskApiTest, DecodesRepliesIntoTheirEnvelopes) {
  transport->enqueue(FakeReply::json(200, envelope(Json::array({stage(3), stage(1)}))));
  const auto reordered =
      runTask(clock, projects.reorderProjectStages(7, ReorderProjectStagesRequest{{3, 1}}));
  ASSERT_TRUE(reordered.data);
  ASSERT_EQ(reordered.data->data.size(), 2);
  EXPECT_EQ(reordered.data->data[1].id, 1);

  // A reply without payload accepts null data; an empty body yields no envelope and no failure.
  transport->enqueue(FakeReply::json(200, envelope(nullptr)));
  EXPECT_TRUE(runTask(clock, projects.deleteProjectStage(7, 3)).data);
  transport->enqueue(FakeReply::bytes(201, {}));
  EXPECT_FALSE(runTask(clock, projects.createTaskProject(CreateTaskProjectRequest{.name = u"Fair"_s})).data);

  Json page = envelope({{"projects", Json::array({{{"id", 5}}})},
                        {"projectMembers", Json::array()},
                        {"stages", Json::array({{{"id", 3}, {"deleted", false}, {"stage", stage(3)}}})},
                        {"tags", Json::array()},
                        {"tasks", Json::array({{{"id", 9}, {"tombstone", ""}}})},
                        {"reminders", Json::array()}});
  page["pagination"] = {{"hasMore", true}, {"cursor", "c2"}, {"fullResync", nullptr}};
  transport->enqueue(FakeReply::json(200, page));
  const auto synced = runTask(clock, sync.syncTasks());
  ASSERT_TRUE(synced.data);
  EXPECT_FALSE(synced.data->data.projects[0].deleted);
  EXPECT_FALSE(synced.data->data.projects[0].project);
  EXPECT_EQ(synced.data->data.stages[0].stage->id, 3);
  EXPECT_EQ(synced.data->data.tasks[0].tombstone, u""_s);
  EXPECT_EQ(synced.data->pagination.cursor, u"c2"_s);
  EXPECT_FALSE(synced.data->pagination.fullResync);

  // The raw partial change reads any envelope; its data stays JSON for the caller to read.
  transport->enqueue(FakeReply::json(200, envelope({{"id", 4}})));
  const auto patched = runTask(clock, templates.patchTaskTemplate(4, Json{{"projectId", nullptr}}));
  ASSERT_TRUE(patched.data);
  EXPECT_EQ(patched.data->data, (Json{{"id", 4}}));
}

TEST_F(TaskApiTest, AReplyThatFailsDecodingIsUnknownWithItsStatusReadable) {
  struct Case {
    const char* what;
    Json reply;
    std::function<std::optional<foundation::HttpException>()> send;
    const char* className;
    const char* key;
  };
  Json withoutError = envelope(stage(3));
  withoutError.erase("error");
  Json badPage = envelope({{"projects", Json::array({{{"id", "5"}}})},
                           {"projectMembers", Json::array()},
                           {"stages", Json::array()},
                           {"tags", Json::array()},
                           {"tasks", Json::array()},
                           {"reminders", Json::array()}});
  badPage["pagination"] = {{"hasMore", false}, {"fullResync", false}};
  Json stageWithoutDefault = stage(3);
  stageWithoutDefault.erase("isDefault");
  const Case cases[] = {
      {"envelope without its error key", withoutError,
       [&] {
         return httpFailure(clock, projects.createProjectStage(7, CreateProjectStageRequest{.name = u"A"_s}));
       },
       "CreateProjectStageApiResponse", "error"},
      {"null data where a project is due", envelope(nullptr),
       [&] {
         return httpFailure(clock, projects.createTaskProject(CreateTaskProjectRequest{.name = u"Fair"_s}));
       },
       "CreateTaskProjectApiResponse", "data"},
      {"one bad entry fails the whole page", badPage, [&] { return httpFailure(clock, sync.syncTasks()); },
       "TaskSyncProjectEntry", "id"},
      {"a reordered stage without isDefault", envelope(Json::array({stage(1), stageWithoutDefault})),
       [&] {
         return httpFailure(clock, projects.reorderProjectStages(7, ReorderProjectStagesRequest{{1, 3}}));
       },
       "TaskProjectStageResponse", "isDefault"},
      {"a template read where one is expected", envelope(Json::array()),
       [&] { return httpFailure(clock, templates.getTaskTemplate(4)); }, "CreateTaskTemplateApiResponse",
       "data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    transport->enqueue(FakeReply::json(201, c.reply));
    const auto failure = c.send();
    EXPECT_EQ(decodeFault(failure, 201), u"%1.%2"_s.arg(QLatin1String(c.className), QLatin1String(c.key)));
    ASSERT_TRUE(failure && failure->response());
    EXPECT_EQ(*failure->response()->data.json(), c.reply);
  }

  // An error status is the client's own failure; the envelope is never read.
  transport->enqueue(FakeReply::json(404, {{"error", {{"code", "TASKS.NOT_FOUND"}}}}));
  const auto missing = httpFailure(clock, tasks.getTask(5));
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->kind(), HttpErrorKind::badResponse);
  EXPECT_EQ(missing->response()->statusCode, 404);
}

}  // namespace
}  // namespace halvoren::api
