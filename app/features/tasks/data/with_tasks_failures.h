// withTasksFailures: awaits one REST call of the tasks feature and turns the HTTP client's failure into a
// TasksException (any other failure passes unchanged). Every task, project and template adapter wraps its
// calls in it, so the screens see one failure type.
//
//   auto reply = co_await withTasksFailures(templatesApi->getTaskTemplate(id));
//
// UI thread only.
#pragma once

#include "app/features/tasks/data/tasks_exception.h"

#include "foundation/async/task.h"

#include <exception>

namespace halvoren {

template <typename T>
QCoro::Task<T> withTasksFailures(QCoro::Task<T> call) {
  std::exception_ptr failure;
  try {
    co_return co_await std::move(call);
  } catch (...) {
    failure = std::current_exception();
  }
  throwAsTasksException(failure);
}

}  // namespace halvoren
