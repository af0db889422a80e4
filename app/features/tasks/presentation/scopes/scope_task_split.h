// ScopeTaskSplit: a task list divided into its open tasks and its done ones, each in the input order. The
// sectioned task lists show the open part first and the done part under a folding "Done" header.
//
//   const ScopeTaskSplit split = ScopeTaskSplit::fromTasks(tasks);
//   if (split.isEmpty()) showEmptyState();
//
// A value type; any thread.
#pragma once

#include "app/features/tasks/domain/task.h"

#include <QtCore/QList>

namespace halvoren {

struct ScopeTaskSplit {
  QList<Task> open;
  QList<Task> done;

  static ScopeTaskSplit fromTasks(const QList<Task>& tasks);
  bool isEmpty() const { return open.isEmpty() && done.isEmpty(); }

  bool operator==(const ScopeTaskSplit&) const = default;
};

}  // namespace halvoren
