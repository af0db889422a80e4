#include "app/features/tasks/data/tasks_error_reason.h"

namespace halvoren {

QString toString(TasksErrorReason reason) {
  switch (reason) {
    case TasksErrorReason::unauthorized:
      return QStringLiteral("TasksErrorReason.unauthorized");
    case TasksErrorReason::moduleDisabled:
      return QStringLiteral("TasksErrorReason.moduleDisabled");
    case TasksErrorReason::unknown:
      break;
  }
  return QStringLiteral("TasksErrorReason.unknown");
}

}  // namespace halvoren
