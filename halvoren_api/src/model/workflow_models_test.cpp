// The workflow models: process subscriptions, definitions, versions, templates, runs, the journal and
// simulations, then pipelines, stages, cards, boards and pipeline templates. Required keys named, required
// keys that may hold null, free-form objects that refuse a null inside, the stage request whose flags
// reading fills, instants with and without zone, envelopes, and a full round trip of the largest records.
#include "foundation/json/json.h"
#include "foundation/time/time_testing.h"
#include "halvoren_api/model/pipelines_models.h"
#include "halvoren_api/model/workflows_models.h"
#include "halvoren_api/src/model/model_testing.h"

#include <string>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren::api {
namespace {

using foundation::Json;
using testing::expectModelCases;
using testing::ModelCodecs;
using testing::roundTrip;

const std::string kSubscription =
    R"({"processId":7,"processName":"Welcome","muted":false,"firstNotifiedAt":"2024-05-01T10:00:00Z")";
const std::string kProcessHead =
    R"({"id":3,"name":"Welcome","triggerType":"GUEST_JOINED","status":"DRAFT","robots":[],"specReadable":true,)"
    R"("grantedPermissions":[],"declaredCapabilities":[],"createdAt":"2024-05-01T10:00:00Z",)"
    R"("updatedAt":"2024-05-02T10:00:00Z")";
const std::string kJournalHead =
    R"({"id":1,"instanceId":null,"processId":3,"versionId":2,"event":"STARTED","initiator":"SYSTEM",)"
    R"("snapshot":{},"createdAt":"2024-05-01T10:00:00Z")";
const std::string kStage = R"({"id":5,"name":"New","position":0,"isTerminal":false,"isSuccess":false,)"
                           R"("createdAt":"2024-05-01T10:00:00Z","updatedAt":"2024-05-01T10:00:00Z"})";
const std::string kStageWritten =
    R"({"id":5,"name":"New","position":0,"isTerminal":false,"isSuccess":false,)"
    R"("createdAt":"2024-05-01T10:00:00.000Z","updatedAt":"2024-05-01T10:00:00.000Z"})";
const std::string kCardHead =
    R"({"id":9,"pipelineId":1,"personId":40,"currentStageId":5,"status":"OPEN","position":0,)"
    R"("enteredStageAt":"2024-05-01T10:00:00Z","createdAt":"2024-05-01T10:00:00Z",)"
    R"("updatedAt":"2024-05-01T10:00:00Z")";
const std::string kCardWritten =
    R"({"id":9,"pipelineId":1,"personId":40,"currentStageId":5,"status":"OPEN","position":0,)"
    R"("enteredStageAt":"2024-05-01T10:00:00.000Z","createdAt":"2024-05-01T10:00:00.000Z",)"
    R"("updatedAt":"2024-05-01T10:00:00.000Z"})";
const std::string kWorkflowMeta = R"("error":null,"meta":{"requestId":"r"})";
const std::string kWorkflowPage = R"("pagination":{"page":0,"size":20,"totalElements":0,"totalPages":0})";

class WorkflowModelsTest : public ::testing::Test {
 protected:
  // Instants without a zone are local; pin the zone so that they mean one instant.
  foundation::ScopedTimeZone zone_{"Europe/Berlin"};
};

TEST_F(WorkflowModelsTest, SubscriptionsAndProcesses) {
  const ModelCodecs codecs = {
      {"ProcessSubscriptionResponse", roundTrip<ProcessSubscriptionResponse>()},
      {"ListMyProcessSubscriptionsApiResponse", roundTrip<ListMyProcessSubscriptionsApiResponse>()},
      {"ProcessRobotStep", roundTrip<ProcessRobotStep>()},
      {"ProcessResponse", roundTrip<ProcessResponse>()},
      {"CreateProcessRequest", roundTrip<CreateProcessRequest>()},
      {"UpdateProcessRequest", roundTrip<UpdateProcessRequest>()},
      {"CreateProcessFromTemplateRequest", roundTrip<CreateProcessFromTemplateRequest>()},
      {"GetProcessApiResponse", roundTrip<GetProcessApiResponse>()},
      {"ListProcessesApiResponse", roundTrip<ListProcessesApiResponse>()},
  };
  const std::string processWritten =
      R"({"id":3,"name":"Welcome","triggerType":"GUEST_JOINED","status":"DRAFT","robots":[],"specReadable":true,)"
      R"("grantedPermissions":[],"declaredCapabilities":[],"createdAt":"2024-05-01T10:00:00.000Z",)"
      R"("updatedAt":"2024-05-02T10:00:00.000Z"})";
  expectModelCases(
      codecs,
      {
          {"ProcessSubscriptionResponse", R"({"processId":7,"processName":"Welcome","muted":true})", nullptr,
           "ProcessSubscriptionResponse", "firstNotifiedAt", "Required keys are missing: firstNotifiedAt."},
          {"ProcessSubscriptionResponse", kSubscription + R"(,"muted":null})", nullptr,
           "ProcessSubscriptionResponse", "muted", "Expected a boolean, but got null."},
          // Integers keep their integer part; unknown keys are dropped; an offset gives a UTC instant.
          {"ProcessSubscriptionResponse",
           kSubscription + R"(,"processId":7.9,"firstNotifiedAt":"2024-05-01T13:00:00+03:00","extra":[1]})",
           R"({"processId":7,"processName":"Welcome","muted":false,"firstNotifiedAt":"2024-05-01T10:00:00.000Z"})"},
          {"ProcessSubscriptionResponse", kSubscription + R"(,"processId":"7"})", nullptr,
           "ProcessSubscriptionResponse", "processId", "Expected a number, but got a string."},
          // Without a zone the instant is local and is written back without one.
          {"ProcessSubscriptionResponse", kSubscription + R"(,"firstNotifiedAt":"2024-05-01 10:00"})",
           R"({"processId":7,"processName":"Welcome","muted":false,"firstNotifiedAt":"2024-05-01T10:00:00.000"})"},
          {"ProcessSubscriptionResponse", kSubscription + R"(,"firstNotifiedAt":"May 1st"})", nullptr,
           "ProcessSubscriptionResponse", "firstNotifiedAt"},
          // The envelope's error reads anything, null included, and is written as {}; it must be there.
          {"ListMyProcessSubscriptionsApiResponse",
           R"({"success":true,"data":[)" + kSubscription +
               R"(}],"error":{"code":"X"},"meta":{"requestId":"r"}})",
           R"({"success":true,"data":[{"processId":7,"processName":"Welcome","muted":false,)"
           R"("firstNotifiedAt":"2024-05-01T10:00:00.000Z"}],"error":{},"meta":{"requestId":"r"}})"},
          {"ListMyProcessSubscriptionsApiResponse", R"({"success":true,"data":[],"meta":{"requestId":"r"}})",
           nullptr, "ListMyProcessSubscriptionsApiResponse", "error", "Required keys are missing: error."},
          {"ListMyProcessSubscriptionsApiResponse",
           R"({"success":true,"data":[{"processId":1}],)" + kWorkflowMeta + "}", nullptr,
           "ProcessSubscriptionResponse", "processName",
           "Required keys are missing: processName, muted, firstNotifiedAt."},
          // A free-form object keeps any value but null; a missing one is not written.
          {"ProcessRobotStep", R"({"id":"r1","type":"SEND_MESSAGE","params":{"text":"Hi","n":[1,null]}})",
           R"({"id":"r1","type":"SEND_MESSAGE","params":{"text":"Hi","n":[1,null]}})"},
          {"ProcessRobotStep", R"({"id":"r1","type":"SEND_MESSAGE","params":{"text":null}})", nullptr,
           "ProcessRobotStep", "params"},
          {"ProcessRobotStep", R"({"id":"r1","type":"WAIT","params":null})", R"({"id":"r1","type":"WAIT"})"},
          {"ProcessResponse", kProcessHead + "}", processWritten},
          {"ProcessResponse",
           kProcessHead + R"(,"description":null,"triggerRef":null,"currentVersionNo":null,)"
                          R"("publishedAt":null,"publishedBy":null})",
           processWritten},
          {"ProcessResponse", kProcessHead + R"(,"robots":[{"id":"r1"}]})", nullptr, "ProcessRobotStep",
           "type", "Required keys are missing: type."},
          {"ProcessResponse", kProcessHead + R"(,"grantedPermissions":["chat:write",3]})", nullptr,
           "ProcessResponse", "grantedPermissions"},
          {"CreateProcessRequest", R"({"name":"A"})", R"({"name":"A"})"},
          {"CreateProcessRequest", R"({"name":"A","robots":[]})", R"({"name":"A","robots":[]})"},
          {"CreateProcessRequest", R"({"robots":[]})", nullptr, "CreateProcessRequest", "name",
           "Required keys are missing: name."},
          {"UpdateProcessRequest", "{}", "{}"},
          {"UpdateProcessRequest", R"({"status":"ACTIVE","name":null})", R"({"status":"ACTIVE"})"},
          // Bindings are integers: a fraction is cut, a text fails.
          {"CreateProcessFromTemplateRequest",
           R"({"templateKey":"welcome","bindings":{"group":2.9,"chat":4}})",
           R"({"templateKey":"welcome","bindings":{"group":2,"chat":4}})"},
          {"CreateProcessFromTemplateRequest", R"({"templateKey":"welcome","bindings":{"group":"2"}})",
           nullptr, "CreateProcessFromTemplateRequest", "bindings"},
          {"GetProcessApiResponse", R"({"success":true,"data":null,)" + kWorkflowMeta + "}", nullptr,
           "GetProcessApiResponse", "data", "Expected an object, but got null."},
          {"ListProcessesApiResponse", R"({"success":true,"data":[],"error":null,"meta":{"requestId":"r"}})",
           R"({"success":true,"data":[],"error":{},"meta":{"requestId":"r"}})"},
      });
}

TEST_F(WorkflowModelsTest, VersionsTemplatesRunsAndSimulations) {
  const ModelCodecs codecs = {
      {"ProcessVersionResponse", roundTrip<ProcessVersionResponse>()},
      {"ProcessTemplateResponse", roundTrip<ProcessTemplateResponse>()},
      {"ListProcessTemplatesApiResponse", roundTrip<ListProcessTemplatesApiResponse>()},
      {"ProcessInstanceResponse", roundTrip<ProcessInstanceResponse>()},
      {"ProcessJournalEntryResponse", roundTrip<ProcessJournalEntryResponse>()},
      {"ListProcessJournalApiResponse", roundTrip<ListProcessJournalApiResponse>()},
      {"SimulateProcessRequest", roundTrip<SimulateProcessRequest>()},
      {"ProcessSimulationResponse", roundTrip<ProcessSimulationResponse>()},
  };
  const std::string version = R"({"processId":3,"versionNo":2,"robots":[],"specReadable":false,)"
                              R"("grantedPermissions":[],"declaredCapabilities":["chat"],)";
  const std::string instance =
      R"({"id":11,"processId":3,"versionId":2,"subjectType":"PERSON","subjectId":40,"status":"RUNNING",)"
      R"("initiator":"USER","startedAt":"2024-05-01T10:00:00Z")";
  const std::string journalWritten =
      R"({"id":1,"instanceId":null,"processId":3,"versionId":2,"event":"STARTED","initiator":"SYSTEM",)"
      R"("snapshot":{},"createdAt":"2024-05-01T10:00:00.000Z"})";
  expectModelCases(
      codecs,
      {
          // publishedBy must be there, but may hold null, which is written back.
          {"ProcessVersionResponse", version + R"("publishedAt":"2024-05-01T10:00:00Z"})", nullptr,
           "ProcessVersionResponse", "publishedBy", "Required keys are missing: publishedBy."},
          {"ProcessVersionResponse", version + R"("publishedBy":null,"publishedAt":"2024-05-01T10:00:00Z"})",
           version + R"("publishedBy":null,"publishedAt":"2024-05-01T10:00:00.000Z"})"},
          {"ProcessVersionResponse", version + R"("publishedBy":8.0,"publishedAt":null})", nullptr,
           "ProcessVersionResponse", "publishedAt", "Expected a date-time text, but got null."},
          {"ProcessTemplateResponse",
           R"({"key":"welcome","name":"Welcome","triggerType":"GUEST_JOINED","bindingKeys":[],"robots":[],)"
           R"("description":null})",
           R"({"key":"welcome","name":"Welcome","triggerType":"GUEST_JOINED","bindingKeys":[],"robots":[]})"},
          {"ProcessTemplateResponse",
           R"({"key":"welcome","name":"Welcome","triggerType":"GUEST_JOINED","bindingKeys":["group",1],"robots":[]})",
           nullptr, "ProcessTemplateResponse", "bindingKeys"},
          // A list envelope with an unexpected pagination reads the same.
          {"ListProcessTemplatesApiResponse",
           R"({"success":true,"data":[],)" + kWorkflowMeta + "," + kWorkflowPage + "}",
           R"({"success":true,"data":[],"error":{},"meta":{"requestId":"r"}})"},
          {"ProcessInstanceResponse",
           instance +
               R"(,"finishedAt":null,"error":null,"cardId":null,"initiatorUserId":null,"processName":null})",
           R"({"id":11,"processId":3,"versionId":2,"subjectType":"PERSON","subjectId":40,"status":"RUNNING",)"
           R"("initiator":"USER","startedAt":"2024-05-01T10:00:00.000Z"})"},
          {"ProcessInstanceResponse", instance + R"(,"error":"robot r2 failed","status":"FAILED"})",
           R"({"id":11,"processId":3,"versionId":2,"subjectType":"PERSON","subjectId":40,"status":"FAILED",)"
           R"("initiator":"USER","error":"robot r2 failed","startedAt":"2024-05-01T10:00:00.000Z"})"},
          {"ProcessJournalEntryResponse", kJournalHead + "}", journalWritten},
          {"ProcessJournalEntryResponse",
           R"({"id":1,"processId":3,"versionId":2,"event":"STARTED","initiator":"SYSTEM","snapshot":{},)"
           R"("createdAt":"2024-05-01T10:00:00Z"})",
           nullptr, "ProcessJournalEntryResponse", "instanceId", "Required keys are missing: instanceId."},
          {"ProcessJournalEntryResponse", kJournalHead + R"(,"snapshot":{"step":1,"note":null}})", nullptr,
           "ProcessJournalEntryResponse", "snapshot"},
          {"ProcessJournalEntryResponse", kJournalHead + R"(,"snapshot":null})", nullptr,
           "ProcessJournalEntryResponse", "snapshot", "Expected an object, but got null."},
          // Paged envelopes need their pagination, and it may not be null.
          {"ListProcessJournalApiResponse",
           R"({"success":true,"data":[],)" + kWorkflowMeta + "," + kWorkflowPage + "}",
           R"({"success":true,"data":[],"error":{},"meta":{"requestId":"r"},)" + kWorkflowPage + "}"},
          {"ListProcessJournalApiResponse", R"({"success":true,"data":[],)" + kWorkflowMeta + "}", nullptr,
           "ListProcessJournalApiResponse", "pagination", "Required keys are missing: pagination."},
          {"ListProcessJournalApiResponse",
           R"({"success":true,"data":[],)" + kWorkflowMeta + R"(,"pagination":null})", nullptr,
           "ListProcessJournalApiResponse", "pagination", "Expected an object, but got null."},
          {"ListProcessJournalApiResponse",
           R"({"success":true,"data":[],)" + kWorkflowMeta + R"(,"pagination":{"page":0,"size":20}})",
           nullptr, "OffsetPagination", "totalElements",
           "Required keys are missing: totalElements, totalPages."},
          {"SimulateProcessRequest", R"({"subjectType":"PERSON","subjectId":40})",
           R"({"subjectType":"PERSON","subjectId":40})"},
          {"SimulateProcessRequest", R"({"cardId":9,"subjectId":40,"subjectType":"CARD"})",
           R"({"subjectType":"CARD","subjectId":40,"cardId":9})"},
          {"SimulateProcessRequest", R"({"subjectType":"PERSON","subjectId":"40"})", nullptr,
           "SimulateProcessRequest", "subjectId", "Expected a number, but got a string."},
          {"ProcessSimulationResponse", R"({"simulated":true,"started":false,"plannedRobotIds":[]})",
           R"({"simulated":true,"started":false,"plannedRobotIds":[]})"},
          {"ProcessSimulationResponse", R"({"simulated":true,"started":false})", nullptr,
           "ProcessSimulationResponse", "plannedRobotIds", "Required keys are missing: plannedRobotIds."},
          {"ProcessSimulationResponse", R"({"simulated":true,"started":false,"plannedRobotIds":null})",
           nullptr, "ProcessSimulationResponse", "plannedRobotIds", "Expected an array, but got null."},
      });
}

TEST_F(WorkflowModelsTest, PipelinesCardsAndTemplates) {
  const ModelCodecs codecs = {
      {"PipelineResponse", roundTrip<PipelineResponse>()},
      {"UpdatePipelineRequest", roundTrip<UpdatePipelineRequest>()},
      {"CreateStageRequest", roundTrip<CreateStageRequest>()},
      {"UpdateStageRequest", roundTrip<UpdateStageRequest>()},
      {"ReorderStagesRequest", roundTrip<ReorderStagesRequest>()},
      {"CardResponse", roundTrip<CardResponse>()},
      {"CardStageHistoryResponse", roundTrip<CardStageHistoryResponse>()},
      {"CreateCardRequest", roundTrip<CreateCardRequest>()},
      {"MoveCardRequest", roundTrip<MoveCardRequest>()},
      {"AssignCardRequest", roundTrip<AssignCardRequest>()},
      {"UpdateCardRequest", roundTrip<UpdateCardRequest>()},
      {"PipelineBoardResponse", roundTrip<PipelineBoardResponse>()},
      {"ListCardsApiResponse", roundTrip<ListCardsApiResponse>()},
      {"UpdateStageApiResponse", roundTrip<UpdateStageApiResponse>()},
      {"PipelineTemplateResponse", roundTrip<PipelineTemplateResponse>()},
      {"PipelineTemplateStageResponse", roundTrip<PipelineTemplateStageResponse>()},
      {"CreatePipelineFromTemplateRequest", roundTrip<CreatePipelineFromTemplateRequest>()},
  };
  const std::string pipeline =
      R"({"id":1,"name":"Guests","isDefault":true,"isArchived":false,"position":0,)"
      R"("stages":[],"createdAt":"2024-05-01T10:00:00Z","updatedAt":"2024-05-01T10:00:00Z")";
  const std::string pipelineWritten =
      R"({"id":1,"name":"Guests","isDefault":true,"isArchived":false,"position":0,"stages":[],)"
      R"("createdAt":"2024-05-01T10:00:00.000Z","updatedAt":"2024-05-01T10:00:00.000Z"})";
  const std::string history = R"({"id":3,"toStageId":5,"movedAt":"2024-05-01T10:00:00Z")";
  expectModelCases(
      codecs,
      {
          {"PipelineResponse", pipeline + R"(,"kind":null,"description":null})", pipelineWritten},
          {"PipelineResponse", pipeline + R"(,"position":2.9})",
           std::string(pipelineWritten)
               .replace(pipelineWritten.find(R"("position":0)"), 12, R"("position":2)")},
          {"PipelineResponse", pipeline + R"(,"position":"2"})", nullptr, "PipelineResponse", "position",
           "Expected a number, but got a string."},
          // A stage inside fails as itself.
          {"PipelineResponse", pipeline + R"(,"stages":[)" + kStage + R"(,{"id":6,"name":"Won"}]})", nullptr,
           "StageResponse", "position",
           "Required keys are missing: position, isTerminal, isSuccess, createdAt, updatedAt."},
          {"UpdatePipelineRequest", "{}", "{}"},
          {"UpdatePipelineRequest", R"({"isArchived":true,"position":3.0})",
           R"({"isArchived":true,"position":3})"},
          // Reading fills the stage request's flags with false, which is then written.
          {"CreateStageRequest", R"({"name":"Won"})",
           R"({"name":"Won","isTerminal":false,"isSuccess":false})"},
          {"CreateStageRequest", R"({"position":1,"isSuccess":true,"isTerminal":null,"name":"Won"})",
           R"({"name":"Won","isTerminal":false,"isSuccess":true,"position":1})"},
          {"CreateStageRequest", "{}", nullptr, "CreateStageRequest", "name",
           "Required keys are missing: name."},
          {"CreateStageRequest", R"({"name":"Won","isTerminal":"yes"})", nullptr, "CreateStageRequest",
           "isTerminal", "Expected a boolean, but got a string."},
          {"UpdateStageRequest", "{}", "{}"},
          {"UpdateStageRequest", R"({"name":"Won"})", R"({"name":"Won"})"},
          {"ReorderStagesRequest", R"({"stageIds":[3,1,2.5]})", R"({"stageIds":[3,1,2]})"},
          {"ReorderStagesRequest", R"({"stageIds":[3,null]})", nullptr, "ReorderStagesRequest", "stageIds"},
          {"CardResponse", kCardHead + R"(,"currentStageId":4.0,"title":null})",
           std::string(kCardWritten)
               .replace(kCardWritten.find(R"("currentStageId":5)"), 18, R"("currentStageId":4)")},
          {"CardResponse", kCardHead + R"(,"status":null})", nullptr, "CardResponse", "status",
           "Expected a string, but got null."},
          {"CardStageHistoryResponse", history + R"(,"fromStageId":null,"note":null})",
           R"({"id":3,"toStageId":5,"movedAt":"2024-05-01T10:00:00.000Z"})"},
          {"CardStageHistoryResponse", R"({"id":3,"movedAt":"2024-05-01T10:00:00Z"})", nullptr,
           "CardStageHistoryResponse", "toStageId", "Required keys are missing: toStageId."},
          // The person comes before the pipeline in the creation body.
          {"CreateCardRequest", "{}", nullptr, "CreateCardRequest", "personId",
           "Required keys are missing: personId, pipelineId."},
          {"CreateCardRequest", R"({"pipelineId":1,"personId":40})", R"({"personId":40,"pipelineId":1})"},
          {"MoveCardRequest", "{}", nullptr, "MoveCardRequest", "toStageId",
           "Required keys are missing: toStageId."},
          {"AssignCardRequest", "{}", "{}"},
          {"UpdateCardRequest", "{}", "{}"},
          {"PipelineBoardResponse", R"({"pipelineId":1,"columns":[]})", R"({"pipelineId":1,"columns":[]})"},
          {"PipelineBoardResponse", R"({"pipelineId":1,"columns":[{"stage":)" + kStage + R"(,"cards":[]}]})",
           R"({"pipelineId":1,"columns":[{"stage":)" + kStageWritten + R"(,"cards":[]}]})"},
          // A column's stage without its date fails as the stage, not as the board.
          {"PipelineBoardResponse",
           R"({"pipelineId":1,"columns":[{"stage":{"id":5,"name":"New","position":0,"isTerminal":false,)"
           R"("isSuccess":false,"updatedAt":"2024-05-01T10:00:00Z"},"cards":[]}]})",
           nullptr, "StageResponse", "createdAt", "Required keys are missing: createdAt."},
          {"ListCardsApiResponse",
           R"({"success":true,"data":[)" + kCardHead + "}]," + kWorkflowMeta + "," + kWorkflowPage + "}",
           R"({"success":true,"data":[)" + kCardWritten + R"(],"error":{},"meta":{"requestId":"r"},)" +
               kWorkflowPage + "}"},
          {"ListCardsApiResponse", R"({"success":true,"data":[],)" + kWorkflowMeta + "}", nullptr,
           "ListCardsApiResponse", "pagination", "Required keys are missing: pagination."},
          {"ListCardsApiResponse", R"({"success":true,"data":[],)" + kWorkflowMeta + R"(,"pagination":null})",
           nullptr, "ListCardsApiResponse", "pagination", "Expected an object, but got null."},
          // A stage change replies with the whole pipeline; error is written as {} whatever it held.
          {"UpdateStageApiResponse",
           R"({"success":true,"data":)" + pipeline +
               R"(},"error":{"code":"X","message":"m"},"meta":{"requestId":"r"}})",
           R"({"success":true,"data":)" + pipelineWritten + R"(,"error":{},"meta":{"requestId":"r"}})"},
          {"UpdateStageApiResponse",
           R"({"success":true,"data":)" + pipeline + R"(},"meta":{"requestId":"r"}})", nullptr,
           "UpdateStageApiResponse", "error", "Required keys are missing: error."},
          {"PipelineTemplateResponse", R"({"key":"guests","name":"Guests","stages":[],"description":null})",
           R"({"key":"guests","name":"Guests","stages":[]})"},
          {"PipelineTemplateResponse", R"({"key":4,"name":"Guests","stages":[]})", nullptr,
           "PipelineTemplateResponse", "key", "Expected a string, but got a number."},
          // Unlike the stage request, an outline has no default for its flags.
          {"PipelineTemplateStageResponse", R"({"name":"New","isSuccess":false})", nullptr,
           "PipelineTemplateStageResponse", "isTerminal", "Required keys are missing: isTerminal."},
          {"CreatePipelineFromTemplateRequest", R"({"templateKey":"guests"})", R"({"templateKey":"guests"})"},
          {"CreatePipelineFromTemplateRequest", R"({"name":"Mine"})", nullptr,
           "CreatePipelineFromTemplateRequest", "templateKey", "Required keys are missing: templateKey."},
      });
}

TEST_F(WorkflowModelsTest, LargestRecordsRoundTripByteForByte) {
  const QByteArray journal =
      R"({"id":1,"instanceId":11,"processId":3,"processName":"Приветствие","versionId":2,"event":"ROBOT_DONE",)"
      R"("stepId":4,"stepIndex":1,"robotId":"r2","robotType":"SEND_MESSAGE","initiator":"USER",)"
      R"("initiatorUserId":8,"subjectType":"CARD","subjectId":40,"cardId":9,"message":"sent",)"
      R"("snapshot":{"vars":{"a":[1,2.5,"x",null,true]},"done":false},"createdAt":"2024-05-01T10:00:00.123456Z"})";
  EXPECT_EQ(foundation::dumpJson(
                ProcessJournalEntryResponse::fromJson(Json::parse(journal.toStdString())).toJson()),
            journal);
  const QByteArray process =
      R"({"id":3,"name":"Welcome","description":"d","triggerType":"GUEST_JOINED","triggerRef":12,"status":"ACTIVE",)"
      R"("robots":[{"id":"r1","type":"SEND_MESSAGE","params":{"text":"Hi"}},{"id":"r2","type":"WAIT"}],)"
      R"("specReadable":true,"currentVersionNo":2,"publishedAt":"2024-05-03T08:00:00.000","publishedBy":8,)"
      R"("grantedPermissions":["chat:write"],"declaredCapabilities":["chat","tasks"],)"
      R"("createdAt":"2024-05-01T10:00:00.000Z","updatedAt":"2024-05-02T10:00:00.000Z"})";
  EXPECT_EQ(foundation::dumpJson(ProcessResponse::fromJson(Json::parse(process.toStdString())).toJson()),
            process);
  const QByteArray card =
      R"({"id":9,"pipelineId":1,"personId":40,"currentStageId":5,"assigneeUserId":8,"sourceFormSubmissionId":77,)"
      R"("status":"OPEN","title":"Анна К.","position":3,"enteredStageAt":"2024-05-01T10:00:00.000Z",)"
      R"("createdAt":"2024-04-30T10:00:00.000Z","updatedAt":"2024-05-01T10:00:00.500"})";
  const QByteArray board =
      R"({"pipelineId":1,"columns":[{"stage":{"id":5,"name":"New","position":0,"isTerminal":false,)"
      R"("isSuccess":false,"color":"#FF8800","milestoneKind":"FIRST_VISIT",)"
      R"("createdAt":"2024-05-01T10:00:00.000Z","updatedAt":"2024-05-01T10:00:00.000Z"},)"
      R"("cards":[)" +
      card + "]}]}";
  EXPECT_EQ(foundation::dumpJson(PipelineBoardResponse::fromJson(Json::parse(board.toStdString())).toJson()),
            board);
}

TEST_F(WorkflowModelsTest, ValuesCompareByContentAndPrintTheirJsonMap) {
  const Json json = Json::parse(kSubscription + "}");
  const ProcessSubscriptionResponse first = ProcessSubscriptionResponse::fromJson(json);
  EXPECT_EQ(first, ProcessSubscriptionResponse::fromJson(json));
  EXPECT_EQ(qHash(first), qHash(ProcessSubscriptionResponse::fromJson(json)));
  // A copy with the choice replaced is another value; the rest is kept.
  ProcessSubscriptionResponse muted = first;
  muted.muted = true;
  EXPECT_NE(muted, first);
  EXPECT_EQ(
      muted.toString(),
      u"{processId: 7, processName: Welcome, muted: true, firstNotifiedAt: 2024-05-01T10:00:00.000Z}"_s);

  const Json step = Json::parse(R"({"id":"r1","type":"WAIT","params":{"minutes":5}})");
  EXPECT_EQ(ProcessRobotStep::fromJson(step), ProcessRobotStep::fromJson(step));
  Json other = step;
  other["params"]["minutes"] = 6;
  EXPECT_NE(ProcessRobotStep::fromJson(step), ProcessRobotStep::fromJson(other));

  // Built in code, the stage request writes only the flags it was given.
  EXPECT_EQ(foundation::dumpJson(CreateStageRequest{.name = u"Won"_s}.toJson()),
            QByteArray(R"({"name":"Won"})"));
  EXPECT_EQ(foundation::dumpJson(AssignCardRequest{}.toJson()), QByteArray("{}"));
}

}  // namespace
}  // namespace halvoren::api
