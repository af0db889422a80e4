#include "app/features/tasks/domain/task.h"
#include "app/features/tasks/domain/task_checklist_item.h"
#include "app/features/tasks/domain/task_detail.h"
#include "app/features/tasks/domain/task_keys.h"
#include "app/features/tasks/domain/task_payload.h"
#include "app/features/tasks/domain/task_project.h"
#include "app/features/tasks/domain/task_stage.h"
#include "app/features/tasks/domain/task_statuses.h"

#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::DateTime;
using namespace Qt::StringLiterals;

TaskEntity taskRow(const QString& payload) {
  TaskEntity row;
  row.workspaceId = u"7"_s;
  row.localKey = u"s:1"_s;
  row.serverId = 1;
  row.payload = payload;
  row.title = u"Chairs"_s;
  row.status = u"NEW"_s;
  row.scopeType = u"NONE"_s;
  return row;
}

TEST(TaskKeysTest, ServerIdsComeOnlyFromServerKeys) {
  EXPECT_EQ(serverIdOfKey(serverTaskKey(123)), 123);
  EXPECT_EQ(serverIdOfKey(u"s:-5"), -5);
  EXPECT_EQ(serverIdOfKey(u"s:abc"), std::nullopt);
  EXPECT_EQ(serverIdOfKey(u"s:"), std::nullopt);
  EXPECT_EQ(serverIdOfKey(u"s: 12"), std::nullopt);
  EXPECT_EQ(serverIdOfKey(u"s:12.5"), std::nullopt);
  EXPECT_EQ(serverIdOfKey(u"l:123"), std::nullopt);

  const QString local = newLocalTaskKey();
  EXPECT_EQ(serverIdOfKey(local), std::nullopt);
  static const QRegularExpression uuidV4(
      u"^l:[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"_s);
  EXPECT_TRUE(uuidV4.match(local).hasMatch()) << local.toStdString();
  EXPECT_NE(local, newLocalTaskKey());
}

TEST(TaskViewsTest, PayloadsThatAreNoObjectGiveEveryDefault) {
  for (const QString& payload : {u"{}"_s, u"[]"_s, u"plain text"_s, u""_s, u"null"_s}) {
    const Task task = Task::fromEntity(taskRow(payload));
    EXPECT_EQ(task.priority, u"NORMAL"_s) << payload.toStdString();
    EXPECT_EQ(task.assigneeId, std::nullopt) << payload.toStdString();
    EXPECT_EQ(task.templateId, std::nullopt) << payload.toStdString();
    EXPECT_FALSE(task.allowAssigneeReschedule) << payload.toStdString();
    EXPECT_FALSE(task.isHighPriority()) << payload.toStdString();

    const TaskDetail detail = TaskDetail::fromEntity(taskRow(payload));
    EXPECT_EQ(detail.description, std::nullopt);
    EXPECT_EQ(detail.creatorId, std::nullopt);
    EXPECT_TRUE(detail.tagIds.isEmpty());
    EXPECT_FALSE(detail.needsAcceptance);
  }
}

TEST(TaskViewsTest, PayloadValuesAreReadByTheirOwnRules) {
  const Task task = Task::fromEntity(taskRow(
      uR"({"priority":"HIGH","assigneeId":5.9,"templateId":-2.5,"allowAssigneeReschedule":"true"})"_s));
  EXPECT_TRUE(task.isHighPriority());
  EXPECT_EQ(task.assigneeId, 5);
  EXPECT_EQ(task.templateId, -2);
  EXPECT_FALSE(task.allowAssigneeReschedule);  // only the literal true counts

  EXPECT_EQ(Task::fromEntity(taskRow(uR"({"priority":null})"_s)).priority, u"NORMAL"_s);
  EXPECT_EQ(Task::fromEntity(taskRow(uR"({"priority":"URGENT"})"_s)).priority, u"URGENT"_s);
  EXPECT_FALSE(Task::fromEntity(taskRow(uR"({"priority":"URGENT"})"_s)).isHighPriority());

  const TaskDetail detail = TaskDetail::fromEntity(taskRow(
      uR"({"tagIds":[3.0,4],"needsAcceptance":"true","creatorId":9,"description":"d","resultText":null})"_s));
  EXPECT_EQ(detail.tagIds, (QList<qint64>{3, 4}));
  EXPECT_FALSE(detail.needsAcceptance);
  EXPECT_EQ(detail.creatorId, 9);
  EXPECT_EQ(detail.description, u"d"_s);
  EXPECT_EQ(detail.resultText, std::nullopt);
  EXPECT_TRUE(TaskDetail::fromEntity(taskRow(uR"({"tagIds":"3,4"})"_s)).tagIds.isEmpty());
  EXPECT_TRUE(TaskDetail::fromEntity(taskRow(uR"({"needsAcceptance":true})"_s)).needsAcceptance);
}

TEST(TaskViewsTest, AValueOfTheWrongTypeFailsTheRow) {
  EXPECT_THROW(Task::fromEntity(taskRow(uR"({"priority":3})"_s)), TaskPayloadException);
  EXPECT_THROW(Task::fromEntity(taskRow(uR"({"assigneeId":"5"})"_s)), TaskPayloadException);
  // The card wants JSON integers where the list accepts any number.
  EXPECT_NO_THROW(Task::fromEntity(taskRow(uR"({"assigneeId":5.0})"_s)));
  EXPECT_THROW(TaskDetail::fromEntity(taskRow(uR"({"assigneeId":5.0})"_s)), TaskPayloadException);
  EXPECT_THROW(TaskDetail::fromEntity(taskRow(uR"({"creatorId":"9"})"_s)), TaskPayloadException);
  EXPECT_THROW(TaskDetail::fromEntity(taskRow(uR"({"tagIds":[1,"2"]})"_s)), TaskPayloadException);
  EXPECT_THROW(TaskDetail::fromEntity(taskRow(uR"({"description":false})"_s)), TaskPayloadException);
}

TEST(TaskViewsTest, RowColumnsAndRoleFlagsMapToTheViews) {
  TaskEntity row = taskRow(u"{}"_s);
  row.dueAtMs = 1'700'000'000'000;
  row.createdAtMs = 1'600'000'000'000;
  struct Case {
    bool roleDo, roleHelp, helpingOnly;
  };
  for (const Case c : {Case{false, true, true}, Case{true, true, false}, Case{true, false, false},
                       Case{false, false, false}}) {
    row.roleDo = c.roleDo;
    row.roleHelp = c.roleHelp;
    EXPECT_EQ(Task::fromEntity(row).helpingOnly, c.helpingOnly) << c.roleDo << c.roleHelp;
  }
  const Task task = Task::fromEntity(row);
  ASSERT_TRUE(task.dueAt);
  EXPECT_FALSE(task.dueAt->isUtc());
  EXPECT_EQ(task.dueAt->millisecondsSinceEpoch(), 1'700'000'000'000);
  const TaskDetail detail = TaskDetail::fromEntity(row);
  EXPECT_FALSE(detail.createdAt.isUtc());
  EXPECT_EQ(detail.createdAt.millisecondsSinceEpoch(), 1'600'000'000'000);
}

TEST(TaskViewsTest, OverdueNeedsADueTimeStrictlyBeforeNowAndAnOpenStatus) {
  const DateTime now = DateTime::utc(2026, 3, 1, 12);
  const DateTime before = now - std::chrono::milliseconds(1);
  EXPECT_TRUE(TaskStatuses::isOverdue(before, now, u"NEW"_s));
  EXPECT_FALSE(TaskStatuses::isOverdue(now, now, u"NEW"_s));
  EXPECT_FALSE(TaskStatuses::isOverdue(before, now, u"DONE"_s));
  EXPECT_FALSE(TaskStatuses::isOverdue(std::nullopt, now, u"NEW"_s));
  EXPECT_TRUE(TaskStatuses::isOverdue(before.toLocal(), now, u"PENDING_REVIEW"_s));

  TaskEntity row = taskRow(u"{}"_s);
  row.dueAtMs = before.millisecondsSinceEpoch();
  row.status = u"DONE"_s;
  EXPECT_TRUE(Task::fromEntity(row).isDone());
  EXPECT_FALSE(Task::fromEntity(row).isOverdue(now));
  row.status = u"IN_PROGRESS"_s;
  EXPECT_TRUE(TaskDetail::fromEntity(row).isOverdue(now));
}

TEST(TaskViewsTest, ProjectsAndStagesReadTheirPayloads) {
  TaskProjectEntity project{.workspaceId = u"7"_s, .id = 4, .name = u"Retreat"_s, .parentId = 2};
  project.payload = uR"({"leadUserId":8.7,"startsOn":"2026-05-01","dueOn":"2026-06-01T10:00:00+03:00"})"_s;
  const TaskProject view = TaskProject::fromEntity(project);
  EXPECT_EQ(view.id, 4);
  EXPECT_EQ(view.parentId, 2);
  EXPECT_EQ(view.leadUserId, 8);
  EXPECT_EQ(view.startsOn, DateTime::local(2026, 5, 1));
  EXPECT_EQ(view.dueOn, DateTime::utc(2026, 6, 1, 7));

  project.payload = uR"({"startsOn":"soon","dueOn":17})"_s;
  EXPECT_EQ(TaskProject::fromEntity(project).startsOn, std::nullopt);
  EXPECT_EQ(TaskProject::fromEntity(project).dueOn, std::nullopt);
  project.payload = uR"({"leadUserId":"8"})"_s;
  EXPECT_THROW(TaskProject::fromEntity(project), TaskPayloadException);

  TaskStageEntity stage{.workspaceId = u"7"_s, .id = 3, .projectId = 4, .name = u"Doing"_s};
  stage.payload = uR"({"color":"#FFF","isDefault":true})"_s;
  EXPECT_EQ(TaskStage::fromEntity(stage).color, u"#FFF"_s);
  EXPECT_TRUE(TaskStage::fromEntity(stage).isDefault);
  stage.payload = uR"({"color":null,"isDefault":null})"_s;
  EXPECT_EQ(TaskStage::fromEntity(stage).color, std::nullopt);
  EXPECT_FALSE(TaskStage::fromEntity(stage).isDefault);
  stage.payload = uR"({"isDefault":"yes"})"_s;
  EXPECT_THROW(TaskStage::fromEntity(stage), TaskPayloadException);

  // A checklist item never reads its payload.
  const TaskChecklistItemEntity item{.itemId = u"l:x"_s, .title = u"t"_s, .isDone = true, .payload = u"{"_s};
  const TaskChecklistItem itemView = TaskChecklistItem::fromEntity(item);
  EXPECT_EQ(itemView.itemId, u"l:x"_s);
  EXPECT_TRUE(itemView.isDone);
}

}  // namespace
}  // namespace halvoren
