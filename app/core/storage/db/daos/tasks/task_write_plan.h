// TaskWritePlan: every row to write for one server version of a task — the task row, its participants,
// checklist and links — with the key and the server's updatedAt that decide whether it may replace the
// local state (TasksDao::upsertServerTasks, TasksDao::reconcile).
//
// The tasks repository builds it from the server's task object for the current user: `localKey` "s:" + id,
// the task row complete (synced_at_ms 0, is_deleted 0), child rows keyed by that same workspace and key.
//
//   TaskWritePlan plan{.localKey = u"s:42"_s, .serverUpdatedAtMs = 1700000000000,
//                      .task = AppTasksCompanion::insert(u"7"_s, u"s:42"_s, payload, u"Buy chairs"_s,
//                      u"OPEN"_s, {...})};
//   co_await tasksDao->upsertServerTasks({plan});
//
// A plain value type.
#pragma once

#include "app/core/storage/db/app_database_tables.h"
#include "app/core/storage/db/tables/app_task_checklist_items.h"
#include "app/core/storage/db/tables/app_task_links.h"
#include "app/core/storage/db/tables/app_task_participants.h"
#include "app/core/storage/db/tables/app_tasks.h"

#include <QtCore/QList>
#include <QtCore/QString>

namespace halvoren {

struct TaskWritePlan {
  QString localKey;
  qint64 serverUpdatedAtMs = 0;
  AppTasksCompanion task;
  QList<AppTaskParticipantsCompanion> participants;
  QList<AppTaskChecklistItemsCompanion> checklist;
  QList<AppTaskLinksCompanion> links;

  bool operator==(const TaskWritePlan&) const = default;
};

}  // namespace halvoren
