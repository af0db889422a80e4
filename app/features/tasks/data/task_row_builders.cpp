#include "app/features/tasks/data/task_row_builders.h"

#include "app/features/tasks/domain/task_keys.h"

namespace halvoren {
namespace {

using foundation::ColumnValue;
using namespace Qt::StringLiterals;

template <typename T>
ColumnValue<T> orNull(const std::optional<T>& value) {
  return ColumnValue<T>::ofNullable(value);
}

std::optional<qint64> msOf(const std::optional<foundation::DateTime>& t) {
  if (!t) return std::nullopt;
  return t->millisecondsSinceEpoch();
}

template <typename Record>
QString jsonTextOf(const Record& record) {
  return QString::fromUtf8(foundation::dumpJson(record.toJson()));
}

}  // namespace

AppTaskParticipantsCompanion TaskRowBuilders::participant(const QString& workspaceId, const QString& taskKey,
                                                          qint64 userId, const QString& role) {
  return AppTaskParticipantsCompanion::insert(workspaceId, taskKey, userId, role);
}

AppTaskChecklistItemsCompanion TaskRowBuilders::checklistItem(const QString& workspaceId,
                                                              const QString& taskKey,
                                                              const api::TaskChecklistItemResponse& item) {
  return AppTaskChecklistItemsCompanion::insert(
      workspaceId, taskKey, serverTaskKey(item.id), item.title, jsonTextOf(item),
      {.isDone = item.isDone, .position = item.sortOrder, .syncedAtMs = 0});
}

TaskWritePlan TaskRowBuilders::taskPlan(const QString& workspaceId, qint64 currentUserId,
                                        const api::TaskResponse& task) {
  const QString key = serverTaskKey(task.id);
  bool coExecutor = false;
  bool observer = false;
  for (const auto& p : task.participants) {
    if (p.userId != currentUserId) continue;
    if (p.role == u"CO_EXECUTOR"_s) coExecutor = true;
    if (p.role == u"OBSERVER"_s) observer = true;
  }

  TaskWritePlan plan;
  plan.localKey = key;
  plan.serverUpdatedAtMs = task.updatedAt.millisecondsSinceEpoch();
  if (task.creatorId) plan.participants.append(participant(workspaceId, key, *task.creatorId, u"CREATOR"_s));
  if (task.assigneeId)
    plan.participants.append(participant(workspaceId, key, *task.assigneeId, u"ASSIGNEE"_s));
  for (const auto& p : task.participants)
    plan.participants.append(participant(workspaceId, key, p.userId, p.role));
  for (const auto& item : task.checklist.value_or(QList<api::TaskChecklistItemResponse>{})) {
    plan.checklist.append(checklistItem(workspaceId, key, item));
  }
  for (const auto& link : task.links.value_or(QList<api::TaskLinkResponse>{})) {
    plan.links.append(
        AppTaskLinksCompanion::insert(workspaceId, key, link.linkType, link.targetId, jsonTextOf(link)));
  }

  plan.task = AppTasksCompanion::insert(
      workspaceId, key, jsonTextOf(task), task.title, task.status,
      {.serverId = task.id,
       .dueAtMs = orNull(msOf(task.dueAt)),
       .projectId = orNull(task.projectId),
       .stageId = orNull(task.stageId),
       .parentLocalKey = task.parentTaskId ? ColumnValue<QString>(serverTaskKey(*task.parentTaskId))
                                           : ColumnValue<QString>::null(),
       .boardRank = orNull(task.boardRank),
       .scopeType = task.scopeType,
       .scopeId = orNull(task.scopeId),
       .isConfidential = task.isConfidential,
       .chatId = orNull(task.chatId),
       .roleDo = task.assigneeId == currentUserId,
       .roleDelegated = task.creatorId == currentUserId,
       .roleHelp = coExecutor,
       .roleWatch = observer,
       .createdAtMs = task.createdAt.millisecondsSinceEpoch(),
       .updatedAtMs = task.updatedAt.millisecondsSinceEpoch(),
       .isDeleted = false,
       .syncedAtMs = 0});
  return plan;
}

AppTaskProjectsCompanion TaskRowBuilders::project(const QString& workspaceId,
                                                  const api::TaskProjectResponse& p) {
  AppTaskProjectsCompanion row =
      AppTaskProjectsCompanion::insert(workspaceId, p.id, jsonTextOf(p), p.name,
                                       {.parentId = orNull(p.parentProjectId),
                                        .status = p.status,
                                        .updatedAtMs = p.updatedAt.millisecondsSinceEpoch()});
  row.syncedAtMs = 0;
  return row;
}

AppTaskStagesCompanion TaskRowBuilders::stage(const QString& workspaceId,
                                              const api::TaskProjectStageResponse& s) {
  AppTaskStagesCompanion row = AppTaskStagesCompanion::insert(
      workspaceId, s.id, s.projectId, s.name, jsonTextOf(s),
      {.sortOrder = s.sortOrder, .updatedAtMs = s.updatedAt.millisecondsSinceEpoch()});
  row.syncedAtMs = 0;
  return row;
}

AppTaskProjectMembersCompanion TaskRowBuilders::member(const QString& workspaceId,
                                                       const api::TaskProjectMemberSyncResponse& m) {
  AppTaskProjectMembersCompanion row =
      AppTaskProjectMembersCompanion::insert(workspaceId, m.id, m.projectId, m.userId, m.role, jsonTextOf(m),
                                             {.updatedAtMs = m.updatedAt.millisecondsSinceEpoch()});
  row.syncedAtMs = 0;
  return row;
}

AppTaskTagsCompanion TaskRowBuilders::tag(const QString& workspaceId, const api::TaskTagResponse& t) {
  AppTaskTagsCompanion row = AppTaskTagsCompanion::insert(
      workspaceId, t.id, t.name, jsonTextOf(t), {.updatedAtMs = t.updatedAt.millisecondsSinceEpoch()});
  row.syncedAtMs = 0;
  return row;
}

AppTaskRemindersCompanion TaskRowBuilders::reminder(const QString& workspaceId,
                                                    const api::TaskReminderResponse& r) {
  return AppTaskRemindersCompanion::insert(workspaceId, r.id, r.taskId, r.remindAt.millisecondsSinceEpoch(),
                                           jsonTextOf(r));
}

}  // namespace halvoren
