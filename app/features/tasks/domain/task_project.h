// TaskProject: a project of the workspace, from its `task_projects` row and the project record kept in its
// payload.
//
//   auto project = TaskProject::fromEntity(row);
//   if (project.dueOn && project.dueOn->isBefore(now)) …
//
// `startsOn` and `dueOn` keep the zone their text states (a date alone is local midnight); text that does not
// parse gives none. fromEntity throws TaskPayloadException when `leadUserId` is not a number. A value type;
// any thread.
#pragma once

#include "app/core/storage/db/tables/app_task_projects.h"
#include "foundation/time/date_time.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct TaskProject {
  qint64 id = 0;
  QString name;
  std::optional<qint64> parentId;
  std::optional<qint64> leadUserId;
  std::optional<foundation::DateTime> startsOn;
  std::optional<foundation::DateTime> dueOn;

  static TaskProject fromEntity(const TaskProjectEntity& row);

  bool operator==(const TaskProject&) const = default;
};

}  // namespace halvoren
