// TaskProjectRoutes: task projects on the local test backend: creating one (with a three-stage board and
// its creator as lead), reading and listing them, renaming and archiving, members (list, add, change role,
// remove) and board stages (list, add, change, remove, reorder).
//
//   TaskProjectRoutes projects(store);
//   if (auto reply = projects.route(call)) return *reply;
//
// Members read; leads change. A stage holding tasks cannot be removed (409 "TASKS.STAGE_NOT_EMPTY"), nor the
// last stage of a board. Every change is published to the members as "task.sync" and reaches them with the
// next sync pass. Test equipment; UI thread only; the store outlives it.
#pragma once

#include "tests/support/backend/backend_call.h"
#include "tests/support/backend/task_store.h"

namespace halvoren::testing {

class TaskProjectRoutes {
 public:
  explicit TaskProjectRoutes(TaskStore& store) : store_(store), state_(store.state()) {}

  std::optional<BackendReply> route(const BackendCall& call);

  // The board a new project starts with.
  static QList<BackendTaskStage> defaultStages();

 private:
  std::optional<BackendReply> dispatch(const BackendCall& call);
  BackendReply create(const BackendCall& call);
  BackendReply list(const BackendCall& call);
  BackendReply update(const BackendCall& call, BackendTaskProject& project);
  BackendReply listMembers(BackendTaskProject& project);
  BackendReply addMember(const BackendCall& call, BackendTaskProject& project);
  BackendReply updateMember(const BackendCall& call, BackendTaskProject& project, qint64 userId);
  BackendReply removeMember(BackendTaskProject& project, qint64 userId);
  BackendReply listStages(BackendTaskProject& project);
  BackendReply addStage(const BackendCall& call, BackendTaskProject& project);
  BackendReply updateStage(const BackendCall& call, BackendTaskProject& project, qint64 stageId);
  BackendReply removeStage(BackendTaskProject& project, qint64 stageId);
  BackendReply reorderStages(const BackendCall& call, BackendTaskProject& project);

  static bool isLead(const BackendTaskProject& project, qint64 userId);

  TaskStore& store_;
  BackendState& state_;
};

}  // namespace halvoren::testing
