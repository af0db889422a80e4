// The task, task sync, project and template families: the records that are also the stored task payloads
// round-trip key for key, required keys refuse null, free-text fields keep any value while request enums are
// closed, a required default fills a null, and page envelopes insist on their pagination.
#include "foundation/json/json.h"
#include "foundation/time/time_testing.h"
#include "halvoren_api/model/task_projects_models.h"
#include "halvoren_api/model/task_sync_models.h"
#include "halvoren_api/model/task_templates_models.h"
#include "halvoren_api/model/tasks_models.h"
#include "halvoren_api/src/deserialize/deserialize.h"
#include "halvoren_api/src/model/model_testing.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren::api {
namespace {

using foundation::Json;

using testing::roundTrip;

const testing::ModelCodecs& taskModels() {
  static const testing::ModelCodecs byName = {
      {"TaskResponse", roundTrip<TaskResponse>()},
      {"TaskActivityResponse", roundTrip<TaskActivityResponse>()},
      {"TaskChatEnsureResponse", roundTrip<TaskChatEnsureResponse>()},
      {"TaskTagIdsApiResponse", roundTrip<TaskTagIdsApiResponse>()},
      {"CreateTaskApiResponse", roundTrip<CreateTaskApiResponse>()},
      {"ChangeTaskStatusRequest", roundTrip<ChangeTaskStatusRequest>()},
      {"UpdateTaskRequest", roundTrip<UpdateTaskRequest>()},
      {"ReplaceTaskParticipantsRequest", roundTrip<ReplaceTaskParticipantsRequest>()},
      {"SyncTasksApiResponse", roundTrip<SyncTasksApiResponse>()},
      {"TaskSyncPagination", roundTrip<TaskSyncPagination>()},
      {"TaskSyncProjectEntry", roundTrip<TaskSyncProjectEntry>()},
      {"TaskSyncTaskEntry", roundTrip<TaskSyncTaskEntry>()},
      {"TaskProjectResponse", roundTrip<TaskProjectResponse>()},
      {"TaskProjectMemberResponse", roundTrip<TaskProjectMemberResponse>()},
      {"AddProjectMemberRequest", roundTrip<AddProjectMemberRequest>()},
      {"ListTaskProjectsApiResponse", roundTrip<ListTaskProjectsApiResponse>()},
      {"ListProjectStagesApiResponse", roundTrip<ListProjectStagesApiResponse>()},
      {"TaskTemplateResponse", roundTrip<TaskTemplateResponse>()},
      {"TaskRecurrence", roundTrip<TaskRecurrence>()},
      {"UpdateTaskTemplateRequest", roundTrip<UpdateTaskTemplateRequest>()},
  };
  return byName;
}

// A task with exactly its eighteen required keys, in the record's order and in the written form.
const std::string kTask =
    R"({"id":12,"workspaceId":3,"path":"12","depth":0,"title":"Chairs","status":"NEW","priority":"NORMAL",)"
    R"("scopeType":"NONE","isConfidential":false,"needsAcceptance":true,"allowAssigneeReschedule":false,)"
    R"("overdue":false,"returnedCount":0,"subtaskTotal":0,"subtaskDone":0,"participants":[],)"
    R"("createdAt":"2025-03-01T10:00:00.000Z","updatedAt":"2025-03-02T10:00:00.000Z"})";

// `text` with `replace` put in the place of `from`.
std::string edit(std::string text, const std::string& from, const std::string& replace) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), replace);
}

std::string task(const std::string& from, const std::string& replace) { return edit(kTask, from, replace); }

const std::string kTemplate =
    R"({"id":4,"workspaceId":3,"title":"Sweep","priority":"LOW","scopeType":"NONE","needsAcceptance":false,)"
    R"("recurrence":null,"rotationMode":"FIXED","lastRotationIdx":0,"executors":[],"active":true,)"
    R"("createdAt":"2025-01-01T00:00:00.000Z","updatedAt":"2025-01-01T00:00:00.000Z"})";

const std::string kTaskMeta = R"("error":null,"meta":{"requestId":"r"})";
const std::string kWrittenMeta = R"("error":{},"meta":{"requestId":"r"})";

class TaskModelsTest : public ::testing::Test {
 protected:
  // Date-only values are local midnight; pin the zone so the written text is fixed.
  foundation::ScopedTimeZone zone_{"Europe/Berlin"};
};

TEST_F(TaskModelsTest, ReadAndWriteByTheirTables) {
  const std::string chk = R"({"id":1,"taskId":12,"title":"a","isDone":false,"sortOrder":0,)"
                          R"("createdAt":"2025-03-01T10:00:00Z","updatedAt":"2025-03-01T10:00:00Z"})";
  const std::string chkWithoutDone = edit(chk, R"("isDone":false,)", "");
  const std::string stage =
      R"({"id":2,"projectId":7,"name":"To do","sortOrder":0,"isDefault":true,)"
      R"("createdAt":"2025-01-02T03:04:05.000Z","updatedAt":"2025-01-02T03:04:05.000Z"})";
  const testing::NamedModelCase cases[] = {
      // The stored task payload: the required keys alone come back byte for byte.
      {"task with its required keys only", "TaskResponse", kTask, kTask},
      {"task without participants", "TaskResponse", task(R"("participants":[],)", ""), "", "TaskResponse",
       "participants", "Required keys are missing: participants."},
      {"required key null", "TaskResponse", task(R"("title":"Chairs")", R"("title":null)"), "",
       "TaskResponse", "title", "Expected a string, but got null."},
      {"offset written back as UTC", "TaskResponse",
       task(R"("overdue":false,)", R"("overdue":false,"dueAt":"2025-03-01T10:00:00+03:00",)"),
       task(R"("overdue":false,)", R"("overdue":false,"dueAt":"2025-03-01T07:00:00.000Z",)")},
      {"null and absent lists left out, empty list kept", "TaskResponse",
       task(R"("participants":[],)", R"("participants":[],"checklist":null,"tagIds":[],"dueAt":null,)"),
       task(R"("participants":[],)", R"("participants":[],"tagIds":[],)")},
      {"fraction cut, unknown status and key kept out", "TaskResponse",
       edit(task(R"("id":12,)", R"("id":12.9,"futureField":1,)"), R"("NEW")", R"("LATER")"),
       task(R"("status":"NEW")", R"("status":"LATER")")},
      {"boolean given as a number", "TaskResponse",
       task(R"("isConfidential":false)", R"("isConfidential":1)"), "", "TaskResponse", "isConfidential",
       "Expected a boolean, but got a number."},
      {"integer given as text", "TaskResponse", task(R"("depth":0)", R"("depth":"3")"), "", "TaskResponse",
       "depth", "Expected a number, but got a string."},
      {"second checklist item without isDone", "TaskResponse",
       task(R"("participants":[],)",
            R"("participants":[],"checklist":[)" + chk + "," + chkWithoutDone + "],"),
       "", "TaskChecklistItemResponse", "isDone", "Required keys are missing: isDone."},
      {"activity payload with a null value", "TaskActivityResponse",
       R"({"id":1,"taskId":2,"kind":"CREATED","payload":{"a":1,"b":null},"createdAt":"2025-01-01T00:00:00Z"})",
       "", "TaskActivityResponse", "payload", "Expected a value, but got null."},
      {"activity payload kept as decoded", "TaskActivityResponse",
       R"({"id":1,"taskId":2,"kind":"NEW_KIND","payload":{"z":[1,{"x":"y"}],"a":2.5},)"
       R"("createdAt":"2025-01-01T00:00:00Z"})",
       R"({"id":1,"taskId":2,"kind":"NEW_KIND","payload":{"z":[1,{"x":"y"}],"a":2.5},)"
       R"("createdAt":"2025-01-01T00:00:00.000Z"})"},
      {"chat not yet made", "TaskChatEnsureResponse", "{}", "{}"},
      {"chat made", "TaskChatEnsureResponse", R"({"chatId":41})", R"({"chatId":41})"},
      // Envelopes: data must be there and not null; tag ids keep their integer part.
      {"tag ids with a fraction", "TaskTagIdsApiResponse",
       R"({"success":true,"data":[3.7,4],)" + kTaskMeta + "}",
       R"({"success":true,"data":[3,4],)" + kWrittenMeta + "}"},
      {"task envelope with null data", "CreateTaskApiResponse",
       R"({"success":true,"data":null,)" + kTaskMeta + "}", "", "CreateTaskApiResponse", "data",
       "Expected an object, but got null."},
      {"task envelope without error key", "CreateTaskApiResponse",
       R"({"success":true,"data":)" + kTask + R"(,"meta":{"requestId":"r"}})", "", "CreateTaskApiResponse",
       "error", "Required keys are missing: error."},
      {"failed flag returned as it is", "CreateTaskApiResponse",
       R"({"success":false,"data":)" + kTask + "," + kTaskMeta + "}",
       R"({"success":false,"data":)" + kTask + "," + kWrittenMeta + "}"},
      // Request bodies: enums are closed; an optional one may be null, which writes nothing.
      {"status action outside the list", "ChangeTaskStatusRequest", R"({"action":"FINISH"})", "",
       "ChangeTaskStatusRequest", "action",
       "`FINISH` is not one of the supported values: START, COMPLETE, DEFER, RESUME, ACCEPT, RETURN, REOPEN"},
      {"optional priority outside the list", "UpdateTaskRequest", R"({"priority":"URGENT"})", "",
       "UpdateTaskRequest", "priority", "`URGENT` is not one of the supported values: LOW, NORMAL, HIGH"},
      {"null priority sends nothing", "UpdateTaskRequest", R"({"priority":null,"dueAt":null})", "{}"},
      {"empty participant lists kept", "ReplaceTaskParticipantsRequest",
       R"({"observerIds":[],"coExecutorIds":[]})", R"({"coExecutorIds":[],"observerIds":[]})"},
      // The sync page: pagination is required and not null; fullResync must be there, null meaning false.
      {"sync page without pagination", "SyncTasksApiResponse",
       R"({"success":true,"data":{"projects":[],"projectMembers":[],"stages":[],"tags":[],"tasks":[],)"
       R"("reminders":[]},)" +
           kTaskMeta + "}",
       "", "SyncTasksApiResponse", "pagination", "Required keys are missing: pagination."},
      {"sync page with null pagination", "SyncTasksApiResponse",
       R"({"success":true,"data":{"projects":[],"projectMembers":[],"stages":[],"tags":[],"tasks":[],)"
       R"("reminders":[]},"pagination":null,)" +
           kTaskMeta + "}",
       "", "SyncTasksApiResponse", "pagination", "Expected an object, but got null."},
      {"sync page with a null list", "SyncTasksApiResponse",
       R"({"success":true,"data":{"projects":[],"projectMembers":[],"stages":[],"tags":null,"tasks":[],)"
       R"("reminders":[]},"pagination":{"hasMore":false,"fullResync":false},)" +
           kTaskMeta + "}",
       "", "TaskSyncPageResponse", "tags", "Expected an array, but got null."},
      {"pagination without fullResync", "TaskSyncPagination", R"({"hasMore":false})", "",
       "TaskSyncPagination", "fullResync", "Required keys are missing: fullResync."},
      {"pagination with null fullResync", "TaskSyncPagination", R"({"hasMore":false,"fullResync":null})",
       R"({"hasMore":false,"fullResync":false})"},
      {"pagination with null hasMore", "TaskSyncPagination", R"({"hasMore":null,"fullResync":true})", "",
       "TaskSyncPagination", "hasMore", "Expected a boolean, but got null."},
      {"entry with only an id", "TaskSyncProjectEntry", R"({"id":5})", R"({"id":5,"deleted":false})"},
      {"entry id with a zero fraction", "TaskSyncProjectEntry", R"({"id":12.0,"deleted":null})",
       R"({"id":12,"deleted":false})"},
      {"entry id as text", "TaskSyncProjectEntry", R"({"id":"5"})", "", "TaskSyncProjectEntry", "id",
       "Expected a number, but got a string."},
      {"task tombstone of empty text", "TaskSyncTaskEntry", R"({"tombstone":"","id":9})",
       R"({"id":9,"tombstone":""})"},
      // Projects: free-text roles and owners, closed request roles, date-only as local midnight.
      {"top-level project, date only", "TaskProjectResponse",
       R"({"id":7,"workspaceId":3,"parentProjectId":null,"path":"7","depth":2.0,"name":"Fair","ownerType":"CLUB",)"
       R"("status":"ACTIVE","dueOn":"2025-03-01","createdAt":"2025-01-02T03:04:05+03:00",)"
       R"("updatedAt":"2025-01-02T03:04:05Z"})",
       R"({"id":7,"workspaceId":3,"path":"7","depth":2,"name":"Fair","ownerType":"CLUB","status":"ACTIVE",)"
       R"("dueOn":"2025-03-01T00:00:00.000","createdAt":"2025-01-02T00:04:05.000Z",)"
       R"("updatedAt":"2025-01-02T03:04:05.000Z"})"},
      {"member role as free text", "TaskProjectMemberResponse",
       R"({"userId":7,"role":"GUEST","joinedAt":"2025-01-01T00:00:00Z"})",
       R"({"userId":7,"role":"GUEST","joinedAt":"2025-01-01T00:00:00.000Z"})"},
      {"request role outside the list", "AddProjectMemberRequest", R"({"userId":7,"role":"GUEST"})", "",
       "AddProjectMemberRequest", "role",
       "`GUEST` is not one of the supported values: LEAD, MEMBER, OBSERVER"},
      {"project list without pagination", "ListTaskProjectsApiResponse",
       R"({"success":true,"data":[],)" + kTaskMeta + "}", "", "ListTaskProjectsApiResponse", "pagination",
       "Required keys are missing: pagination."},
      {"stage list has no pagination", "ListProjectStagesApiResponse",
       R"({"success":true,"data":[)" + stage + "]," + kTaskMeta + R"(,"pagination":{"hasMore":true}})",
       R"({"success":true,"data":[)" + stage + "]," + kWrittenMeta + "}"},
      // Templates: a null recurrence is written back as null; a missing one fails.
      {"preset with null recurrence", "TaskTemplateResponse", kTemplate, kTemplate},
      {"template without recurrence key", "TaskTemplateResponse",
       edit(kTemplate, R"("recurrence":null,)", ""), "", "TaskTemplateResponse", "recurrence",
       "Required keys are missing: recurrence."},
      {"weekly recurrence", "TaskRecurrence",
       R"({"atTime":"09:00","byWeekday":[7],"interval":null,"preset":"WEEKLY"})",
       R"({"preset":"WEEKLY","byWeekday":[7],"atTime":"09:00"})"},
      {"update with only active", "UpdateTaskTemplateRequest", R"({"active":false,"title":null})",
       R"({"active":false})"},
  };
  testing::expectNamedModelCases(taskModels(), cases);
}

TEST_F(TaskModelsTest, TheRegistryReadsAnEnvelopeThatNoOperationReturns) {
  const auto executors = deserialize<ReplaceTaskTemplateExecutorsApiResponse>(
      Json::parse(
          R"({"success":true,"data":[{"userId":5,"sortOrder":2.9}],"error":{},"meta":{"requestId":"r"}})"),
      u"ReplaceTaskTemplateExecutorsApiResponse"_s);
  EXPECT_EQ(executors.data.value(0).sortOrder, 2);
}

}  // namespace
}  // namespace halvoren::api
