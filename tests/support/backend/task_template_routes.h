// TaskTemplateRoutes: task templates on the local test backend, as the client's TaskTemplateApi sends them:
// listing by kind (RECURRING: the duties, those with a recurrence; PRESET: those without), reading one,
// creating, changing (PATCH: a key given as null clears that field), deleting, running one at once, and
// replacing a duty's executor pool.
//
//   TaskTemplateRoutes templates(store, runner);
//   if (auto reply = templates.route(call)) return *reply;
//
// Templates belong to the workspace of the session; its members manage and run them, guests only read them
// (403 "TASKS.FORBIDDEN"). Executors and fixed assignees must be
// members of the workspace. A change of a duty's schedule moves its next run; a run publishes the new task
// like any other. Test equipment; UI thread only; the store and the runner outlive it.
#pragma once

#include "tests/support/backend/backend_call.h"
#include "tests/support/backend/task_duty_runner.h"
#include "tests/support/backend/task_store.h"

namespace halvoren::testing {

class TaskTemplateRoutes {
 public:
  TaskTemplateRoutes(TaskStore& store, TaskDutyRunner& runner)
      : store_(store), state_(store.state()), runner_(runner) {}

  std::optional<BackendReply> route(const BackendCall& call);

  static foundation::Json templateJson(const BackendTaskTemplate& taskTemplate);

 private:
  BackendReply list(const BackendCall& call);
  BackendReply create(const BackendCall& call);
  BackendReply update(const BackendCall& call, BackendTaskTemplate& taskTemplate);
  BackendReply remove(const BackendCall& call, BackendTaskTemplate& taskTemplate);
  BackendReply runNow(const BackendCall& call, BackendTaskTemplate& taskTemplate);
  BackendReply replaceExecutors(const BackendCall& call, BackendTaskTemplate& taskTemplate);

  // Reads the fields `body` gives into `taskTemplate`; a refusal when one is not acceptable (nothing is
  // changed then).
  std::optional<BackendReply> apply(const BackendCall& call, const foundation::Json& body,
                                    BackendTaskTemplate& taskTemplate);
  // Members of the workspace manage and run templates; guests only read them.
  bool mayChange(const BackendCall& call) const;
  BackendReply forbidden();
  // A user id that is no member of the call's workspace, or none when every one is.
  std::optional<qint64> strangerAmong(const BackendCall& call, const QList<qint64>& userIds) const;
  BackendReply notFound();

  TaskStore& store_;
  BackendState& state_;
  TaskDutyRunner& runner_;
};

}  // namespace halvoren::testing
