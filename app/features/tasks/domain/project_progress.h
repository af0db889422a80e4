// ProjectProgress: how far a project is — its tasks counted, done and overdue — directly (its own tasks,
// subtasks included) or rolled up over its sub-projects; ProjectOverview is what the project screen shows.
//
//   const auto direct = directProjectProgress(statRows, now);                // project id → its own tasks
//   const ProjectProgress all = rolledProjectProgress(projectId, projects, direct);
//
// A task is overdue when it has a due time before now and is not DONE. The roll-up visits each project at
// most once, so a cycle of parent ids in the local data cannot recurse for ever. Pure; any thread.
#pragma once

#include "app/core/storage/db/daos/tasks/project_task_stat_row.h"
#include "app/features/tasks/domain/task_project.h"
#include "app/features/tasks/domain/task_project_member.h"

#include <QtCore/QHash>
#include <QtCore/QList>

namespace halvoren {

struct ProjectProgress {
  int total = 0;
  int done = 0;
  int overdue = 0;

  ProjectProgress operator+(const ProjectProgress& o) const {
    return {total + o.total, done + o.done, overdue + o.overdue};
  }
  ProjectProgress& operator+=(const ProjectProgress& o) { return *this = *this + o; }
  bool operator==(const ProjectProgress&) const = default;
};

struct ProjectOverview {
  TaskProject project;
  QList<TaskProjectMember> members;
  // The project with all its descendants.
  ProjectProgress progress;

  bool operator==(const ProjectOverview&) const = default;
};

// Per project id, the progress of its own tasks.
QHash<qint64, ProjectProgress> directProjectProgress(const QList<ProjectTaskStatRow>& rows,
                                                     const foundation::DateTime& now);

// The project's own progress plus that of every project below it (children by parentId, in list order).
ProjectProgress rolledProjectProgress(qint64 projectId, const QList<TaskProject>& projects,
                                      const QHash<qint64, ProjectProgress>& direct);

}  // namespace halvoren
