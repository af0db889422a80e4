#include "app/features/tasks/domain/task_op.h"

#include "app/features/tasks/domain/task_op_decode_exception.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::Json;
using namespace Qt::StringLiterals;

Json parsed(const char* text) { return Json::parse(text); }

QByteArray compact(const TaskOp& op) { return foundation::dumpJson(op.toJson()); }

TEST(TaskOpTest, EveryKindRoundTripsThroughItsJson) {
  const QList<TaskOp> ops = {
      CreateTaskOp{.title = u"Chairs"_s,
                   .assigneeId = 5,
                   .dueAtMs = 1'700'000'000'123,
                   .projectId = 3,
                   .parentTaskId = 9,
                   .parentLocalKey = u"s:9"_s,
                   .description = u"Forty"_s,
                   .priority = u"HIGH"_s,
                   .scopeType = u"GROUP"_s,
                   .scopeId = 11,
                   .isConfidential = true,
                   .needsAcceptance = true,
                   .coExecutorIds = {8, 2, 8},
                   .observerIds = {4}},
      CreateTaskOp{.title = u"Bare"_s},
      ChangeStatusOp{.action = u"COMPLETE"_s, .resultText = u"done"_s, .comment = std::nullopt},
      ToggleChecklistOp{.itemId = u"l:a"_s, .isDone = true},
      RescheduleOp{.dueAtMs = -5},
      DelegateOp{.assigneeId = 77},
      UpdateTaskOp{.patch = parsed(R"({"title":"T","dueAt":null,"nested":{"b":1,"a":[2]}})")},
      ReplaceParticipantsOp{.coExecutorIds = {3, 1}, .observerIds = {}},
      AddChecklistItemOp{.itemLocalKey = u"l:b"_s, .title = u"Buy"_s, .assigneeId = std::nullopt},
      RenameChecklistItemOp{.itemId = u"s:4"_s, .title = u"Sell"_s},
      DeleteChecklistItemOp{.itemId = u"s:4"_s},
      DeleteTaskOp{},
      MoveStageOp{.stageId = 7, .boardRank = u"Vl"_s},
      ReplaceTagsOp{.tagIds = {9, 1}, .newTags = {u"urgent"_s, u"ёлка"_s}},
  };
  QSet<QString> kinds;
  for (const TaskOp& op : ops) {
    const Json json = op.toJson();
    EXPECT_EQ(json.begin().key(), "op") << compact(op).constData();
    EXPECT_EQ(QString::fromStdString(json.at("op").get<std::string>()), op.opType());
    // Through text, as the queue stores it.
    const TaskOp back = TaskOp::fromJson(Json::parse(compact(op).toStdString()));
    EXPECT_EQ(back, op) << compact(op).constData();
    EXPECT_EQ(compact(back), compact(op));
    kinds.insert(op.opType());
  }
  EXPECT_EQ(kinds.size(), 13);
}

TEST(TaskOpTest, PayloadTextsKeepKeyOrderAndWriteNulls) {
  EXPECT_EQ(compact(DeleteTaskOp{}), R"({"op":"deleteTask"})");
  EXPECT_EQ(compact(MoveStageOp{.stageId = 7}), R"({"op":"moveStage","stageId":7,"boardRank":null})");
  EXPECT_EQ(compact(ToggleChecklistOp{.itemId = u"s:1"_s, .isDone = false}),
            R"({"op":"toggleChecklist","itemId":"s:1","isDone":false})");
  EXPECT_EQ(
      compact(CreateTaskOp{.title = u"T"_s}),
      R"({"op":"createTask","title":"T","assigneeId":null,"dueAtMs":null,"projectId":null,)"
      R"("parentTaskId":null,"parentLocalKey":null,"description":null,"priority":null,"scopeType":null,)"
      R"("scopeId":null,"isConfidential":false,"needsAcceptance":false,"coExecutorIds":[],"observerIds":[]})");
  EXPECT_EQ(compact(ChangeStatusOp{.action = u"START"_s}),
            R"({"op":"changeStatus","action":"START","resultText":null,"comment":null})");
}

TEST(TaskOpTest, LenientReadsFillDefaults) {
  EXPECT_EQ(TaskOp::fromJson(parsed(R"({"op":"deleteTask","extra":1})")), TaskOp(DeleteTaskOp{}));
  EXPECT_EQ(TaskOp::fromJson(parsed(R"({"op":"createTask","title":"T"})")),
            TaskOp(CreateTaskOp{.title = u"T"_s}));
  EXPECT_EQ(TaskOp::fromJson(parsed(R"({"op":"moveStage","stageId":3.0,"boardRank":null})")),
            TaskOp(MoveStageOp{.stageId = 3}));
  EXPECT_EQ(TaskOp::fromJson(parsed(R"({"op":"moveStage","stageId":-3.9})")),
            TaskOp(MoveStageOp{.stageId = -3}));
  EXPECT_EQ(TaskOp::fromJson(parsed(R"({"op":"replaceTags","tagIds":null})")), TaskOp(ReplaceTagsOp{}));
  EXPECT_EQ(TaskOp::fromJson(parsed(R"({"op":"replaceParticipants","coExecutorIds":{"a":1}})")),
            TaskOp(ReplaceParticipantsOp{}));
  EXPECT_EQ(TaskOp::fromJson(parsed(R"({"op":"replaceTags","tagIds":[1.5,2]})")),
            TaskOp(ReplaceTagsOp{.tagIds = {1, 2}}));
  EXPECT_EQ(
      TaskOp::fromJson(parsed(R"({"op":"createTask","title":"T","isConfidential":null,"scopeId":null})")),
      TaskOp(CreateTaskOp{.title = u"T"_s}));
}

TEST(TaskOpTest, UnknownKindsAreFormatErrorsAndWrongTypesTypeErrors) {
  struct Case {
    const char* payload;
    TaskOpDecodeException::Kind kind;
    const char* message;  // nullptr: any
  };
  using K = TaskOpDecodeException::Kind;
  const Case cases[] = {
      {R"({"op":"archive"})", K::format, "Unknown task op: archive"},
      {R"({})", K::format, "Unknown task op: null"},
      {R"({"op":null})", K::format, "Unknown task op: null"},
      {R"({"op":"DeleteTask"})", K::format, "Unknown task op: DeleteTask"},
      {R"([1])", K::format, "Unknown task op: null"},
      {R"({"op":"reschedule","dueAtMs":"12"})", K::type, nullptr},
      {R"({"op":"reschedule"})", K::type, nullptr},
      {R"({"op":"delegate","assigneeId":5.5})", K::type, nullptr},
      {R"({"op":"createTask","title":"T","assigneeId":2.5})", K::type, nullptr},
      {R"({"op":"createTask","title":"T","projectId":"2"})", K::type, nullptr},
      {R"({"op":"createTask"})", K::type, nullptr},
      {R"({"op":"createTask","title":"T","isConfidential":1})", K::type, nullptr},
      {R"({"op":"toggleChecklist","itemId":"s:1"})", K::type, nullptr},
      {R"({"op":"toggleChecklist","itemId":"s:1","isDone":"true"})", K::type, nullptr},
      {R"({"op":"moveStage","stageId":"3"})", K::type, nullptr},
      {R"({"op":"replaceTags","tagIds":[1,"2"]})", K::type, nullptr},
      {R"({"op":"replaceTags","tagIds":[],"newTags":[1]})", K::type, nullptr},
      {R"({"op":"replaceTags","tagIds":[],"newTags":"a"})", K::type, nullptr},
      {R"({"op":"updateTask","patch":[]})", K::type, nullptr},
      {R"({"op":"addChecklistItem","title":"x"})", K::type, nullptr},
      {R"({"op":"changeStatus","action":"START","comment":5})", K::type, nullptr},
  };
  for (const Case& c : cases) {
    try {
      TaskOp::fromJson(parsed(c.payload));
      ADD_FAILURE() << "accepted " << c.payload;
    } catch (const TaskOpDecodeException& e) {
      EXPECT_EQ(e.kind(), c.kind) << c.payload;
      if (c.message) {
        EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
      }
    }
  }
}

}  // namespace
}  // namespace halvoren
