// TaskDemoSeed: fills the task store of the local test backend from data/demo_tasks.json: three projects
// with their boards and members, sixty tasks across every status with people, checklists and due dates
// counted in days from today, four tags, two presets, and the "Sunday greeters" duty, a weekly template
// whose runs of the next two Sundays are made ahead, its people taking turns. Texts come in English and
// Russian, as the chat demo's do.
//
//   TaskDemoSeed(state, store, runner).load();       // after the people of the chat demo exist
//
// Due dates are laid out from the clock's local date (calendar days, never 24-hour steps) so the lists show
// overdue, today, this week and later groups whenever it runs. Test equipment; UI thread only.
#pragma once

#include "tests/support/backend/backend_state.h"
#include "tests/support/backend/task_duty_runner.h"
#include "tests/support/backend/task_store.h"

namespace halvoren::testing {

class TaskDemoSeed {
 public:
  TaskDemoSeed(BackendState& state, TaskStore& store, TaskDutyRunner& runner)
      : state_(state), store_(store), runner_(runner) {}

  // False when the data file is missing or malformed.
  bool load();

 private:
  void loadDuty(const foundation::Json& duty);
  // What presets and duties share: title, priority, acceptance, author and checklist.
  static BackendTaskTemplate templateOf(const foundation::Json& seed);

  BackendState& state_;
  TaskStore& store_;
  TaskDutyRunner& runner_;
};

}  // namespace halvoren::testing
