// TaskDutyRunner: makes tasks from task templates on the local test backend: a run asked for by a user (a
// preset or a duty), and the runs of active duties when their time comes, on the backend's clock.
//
//   TaskDutyRunner runner(store);
//   BackendTask& made = runner.run(*duty, call.userId());   // the duty's next occurrence, ahead of time
//   runner.reschedule();                                    // after any change of a duty's schedule
//
// A duty's run makes the task of its next occurrence (due then, plus the template's due offset) and moves
// `nextRunAt` to the occurrence after it, so a run asked for early is not made twice; a preset's run makes a
// task due the offset from now. Round-robin duties hand runs to the pool in sortOrder, one after another;
// fixed ones to their fixed assignee (else the template's author). Occurrences are reckoned in the backend's
// local time. Test equipment; UI thread only; the store outlives it.
#pragma once

#include "foundation/async/timer.h"
#include "foundation/time/date_time.h"
#include "tests/support/backend/task_store.h"

namespace halvoren::testing {

class TaskDutyRunner {
 public:
  explicit TaskDutyRunner(TaskStore& store) : store_(store) {}

  BackendTask& run(BackendTaskTemplate& taskTemplate, qint64 runnerId);
  // Arms the timer for the earliest next run of an active duty.
  void reschedule();
  // The first occurrence of `recurrence` after `after`; none when it has none (a weekly one without days).
  static std::optional<foundation::DateTime> nextOccurrence(const BackendRecurrence& recurrence,
                                                            const foundation::DateTime& after);

 private:
  void runDue();

  TaskStore& store_;
  foundation::Timer timer_;
};

}  // namespace halvoren::testing
