// The project's include for QCoro::Task: use it instead of <qcoro/qcorotask.h>.
//
// It declares Task [[nodiscard]] before QCoro defines it, so a task that is neither awaited nor handed to
// foundation::spawn is a compile error (warnings are errors) — a dropped task keeps running but loses its
// exception. It works because QCoro's header is reached only through this one: a check of the tree
// (foundation_task_include) fails when a file includes <qcoro/...> itself, and the dropped-task checks
// (foundation_dropped_task_*) fail when dropping a task compiles.
//
//   #include "foundation/async/task.h"
//   QCoro::Task<int> count();
//   count();                                   // error: ignoring return value … nodiscard
//   spawn(count(), u"[Area]"_s);               // background work
//
// Header only; no state.
#pragma once

namespace QCoro {
template <typename T>
class [[nodiscard]] Task;
}  // namespace QCoro

#include <qcoro/qcorotask.h>
