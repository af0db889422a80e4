// TaskRoutes: the tasks themselves on the local test backend: creating, reading and listing tasks, changing
// them (fields, status actions, delegation), deleting, replacing participants and tags, and the checklist
// (add, change or tick, remove).
//
//   TaskRoutes tasks(store);
//   if (auto reply = tasks.route(call)) return *reply;   // none: the path is not one of its routes
//
// A change sent again with an Idempotency-Key this user already used is answered with the first reply and
// changes nothing. Only users who see a task may read or change it; only its creator may delete it, and its
// subtasks go with it only when the request asks for cascade=true (else they lose their parent). Status
// actions follow the task's life (NEW → IN_PROGRESS → DONE or PENDING_REVIEW → DONE, DEFERRED and back,
// RETURN and REOPEN); an action the status does not allow is 409 "TASKS.INVALID_TRANSITION".
// Test equipment; UI thread only; the store outlives it.
#pragma once

#include "tests/support/backend/backend_call.h"
#include "tests/support/backend/task_store.h"

namespace halvoren::testing {

class TaskRoutes {
 public:
  explicit TaskRoutes(TaskStore& store) : store_(store), state_(store.state()) {}

  std::optional<BackendReply> route(const BackendCall& call);

 private:
  std::optional<BackendReply> dispatch(const BackendCall& call);
  BackendReply create(const BackendCall& call);
  BackendReply list(const BackendCall& call);
  BackendReply get(const BackendCall& call, qint64 taskId);
  // The task's history: its creation (the seed and this backend keep no later changes).
  BackendReply activity(const BackendCall& call, qint64 taskId);
  BackendReply update(const BackendCall& call, qint64 taskId);
  BackendReply changeStatus(const BackendCall& call, qint64 taskId);
  BackendReply delegate(const BackendCall& call, qint64 taskId);
  BackendReply remove(const BackendCall& call, qint64 taskId);
  BackendReply replaceParticipants(const BackendCall& call, qint64 taskId);
  BackendReply replaceTags(const BackendCall& call, qint64 taskId);
  BackendReply addItem(const BackendCall& call, qint64 taskId);
  BackendReply updateItem(const BackendCall& call, qint64 taskId, qint64 itemId);
  BackendReply removeItem(const BackendCall& call, qint64 taskId, qint64 itemId);

  BackendReply notFound();
  // A user id that is no member of the call's workspace, or none when every one is.
  std::optional<qint64> strangerAmong(const BackendCall& call, const QList<qint64>& userIds) const;

  TaskStore& store_;
  BackendState& state_;
};

}  // namespace halvoren::testing
