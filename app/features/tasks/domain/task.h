// Task: one entry of a task list, built from a `tasks` row: the indexed columns, plus a few values read from
// the row's payload (the server's task JSON, or the optimistic version a local change wrote).
//
//   for (const TaskEntity& row : rows) tasks.append(Task::fromEntity(row));
//   if (task.isOverdue(now)) …
//
// fromEntity throws TaskPayloadException when a payload value has the wrong JSON type (a damaged row); a
// payload that is not a JSON object reads as empty. A value type built afresh for each emission; any thread.
#pragma once

#include "app/core/storage/db/tables/app_tasks.h"
#include "foundation/time/date_time.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct Task {
  QString localKey;
  std::optional<qint64> serverId;
  QString title;
  QString status;
  std::optional<foundation::DateTime> dueAt;  // local time
  std::optional<qint64> projectId;
  std::optional<qint64> stageId;
  std::optional<QString> boardRank;
  std::optional<qint64> assigneeId;
  std::optional<qint64> templateId;
  QString priority;
  QString scopeType;
  bool isConfidential = false;
  // The user helps on the task without being its assignee.
  bool helpingOnly = false;
  std::optional<QString> parentLocalKey;
  // The user created the task.
  bool roleDelegated = false;
  bool allowAssigneeReschedule = false;
  // Completion waits for the author's acceptance (the task goes to review, not to done).
  bool needsAcceptance = false;

  static Task fromEntity(const TaskEntity& row);

  bool isDone() const;
  bool isOverdue(const foundation::DateTime& now) const;
  bool isHighPriority() const;

  bool operator==(const Task&) const = default;
};

}  // namespace halvoren
