// TaskRowBuilders: the local rows that server records of tasks, projects, stages, members, tags and
// reminders become: the task's write plan (its row and its participant, checklist and link rows, computed
// for the signed-in user) and one insert form per project-side record. The repository's authoritative writes
// and the pull sync both use them.
//
//   TaskWritePlan plan = TaskRowBuilders::taskPlan(u"7"_s, currentUserId, reply);
//   co_await tasksDao->upsertServerTasks({plan});
//
// Every row is server truth (synced_at_ms 0) keyed by "s:" + the server id; times are whole milliseconds
// since the epoch. Pure functions; any thread.
#pragma once

#include "app/core/storage/db/daos/tasks/task_write_plan.h"
#include "app/core/storage/db/tables/app_task_checklist_items.h"
#include "app/core/storage/db/tables/app_task_participants.h"
#include "app/core/storage/db/tables/app_task_project_members.h"
#include "app/core/storage/db/tables/app_task_projects.h"
#include "app/core/storage/db/tables/app_task_reminders.h"
#include "app/core/storage/db/tables/app_task_stages.h"
#include "app/core/storage/db/tables/app_task_tags.h"
#include "halvoren_api/model/task_projects_models.h"
#include "halvoren_api/model/tasks_models.h"

#include <QtCore/QString>

namespace halvoren {

class TaskRowBuilders {
 public:
  static TaskWritePlan taskPlan(const QString& workspaceId, qint64 currentUserId,
                                const api::TaskResponse& task);
  static AppTaskParticipantsCompanion participant(const QString& workspaceId, const QString& taskKey,
                                                  qint64 userId, const QString& role);
  // The item keyed "s:" + its id under `taskKey`, stamp 0.
  static AppTaskChecklistItemsCompanion checklistItem(const QString& workspaceId, const QString& taskKey,
                                                      const api::TaskChecklistItemResponse& item);
  static AppTaskProjectsCompanion project(const QString& workspaceId,
                                          const api::TaskProjectResponse& project);
  static AppTaskStagesCompanion stage(const QString& workspaceId, const api::TaskProjectStageResponse& stage);
  static AppTaskProjectMembersCompanion member(const QString& workspaceId,
                                               const api::TaskProjectMemberSyncResponse& member);
  static AppTaskTagsCompanion tag(const QString& workspaceId, const api::TaskTagResponse& tag);
  static AppTaskRemindersCompanion reminder(const QString& workspaceId,
                                            const api::TaskReminderResponse& reminder);
};

}  // namespace halvoren
