// TasksErrorReason: the kinds of task failure the client tells apart by reason; every other server refusal
// is `unknown` and told apart by its error code (TasksException::code()).
//
//   if (e.reason() == TasksErrorReason::moduleDisabled) showModuleOff();
//   toString(TasksErrorReason::unauthorized);   // "TasksErrorReason.unauthorized"
//
// Pure; any thread.
#pragma once

#include <QtCore/QString>

namespace halvoren {

enum class TasksErrorReason { unknown, unauthorized, moduleDisabled };

QString toString(TasksErrorReason reason);

}  // namespace halvoren
