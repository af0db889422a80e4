// TaskProjectMember: one member row of a project. The project overview only counts them, so the view carries
// nothing yet.
//
//   members.append(TaskProjectMember::fromEntity(row));
//
// A value type; any thread.
#pragma once

#include "app/core/storage/db/tables/app_task_project_members.h"

namespace halvoren {

struct TaskProjectMember {
  static TaskProjectMember fromEntity(const TaskProjectMemberEntity&) { return {}; }

  bool operator==(const TaskProjectMember&) const = default;
};

}  // namespace halvoren
