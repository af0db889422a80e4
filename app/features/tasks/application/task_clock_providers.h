// taskClockProvider: the ticking local time of the tasks logic (TaskClock), shared by every watcher; it
// starts with the first watcher and goes when the last one leaves.
//
//   auto now = TaskClock::nowFrom(ref.watch(taskClockProvider), *ref.read(foundation::clockProvider));
//
// It does not depend on the sign-in state. UI thread only.
#pragma once

#include "app/features/tasks/application/task_clock.h"

#include "foundation/di/clock_provider.h"
#include "foundation/di/stream_provider.h"

namespace halvoren {

extern const foundation::StreamProvider<foundation::DateTime> taskClockProvider;

}  // namespace halvoren
