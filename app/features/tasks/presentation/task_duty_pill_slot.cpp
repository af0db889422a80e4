#include "app/features/tasks/presentation/task_duty_pill_slot.h"

namespace halvoren {

const foundation::Provider<TaskDutyPillBuilder> taskDutyPillBuilderProvider =
    foundation::Provider<TaskDutyPillBuilder>::keepAlive(
        QStringLiteral("taskDutyPillBuilderProvider"),
        [](foundation::Ref&) { return TaskDutyPillBuilder(); });

}  // namespace halvoren
