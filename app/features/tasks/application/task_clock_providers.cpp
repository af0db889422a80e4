#include "app/features/tasks/application/task_clock_providers.h"

namespace halvoren {

const foundation::StreamProvider<foundation::DateTime> taskClockProvider =
    foundation::StreamProvider<foundation::DateTime>::autoDispose(
        QStringLiteral("taskClockProvider"), [](foundation::Ref& ref) {
          auto clock = TaskClock::create(ref.watch(foundation::clockProvider));
          ref.onDispose([clock] { clock->stop(); });
          return clock->ticks();
        });

}  // namespace halvoren
