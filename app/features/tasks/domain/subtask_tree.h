// buildSubtaskTree: the subtasks below a root task as one indented list (depth-first pre-order: each task is
// directly followed by its own subtasks), for the subtasks tree screen.
//
//   for (const SubtaskNode& node : buildSubtaskTree(allLiveTasks, u"s:5"_s))
//     addRow(node.task.title, node.depth);   // depth 0 for a direct child of the root
//
// Siblings keep the order of the given list. At most five levels below the root appear (depths 0 to 4), and
// each task at most once, so a cycle of parent keys in the data ends the walk. The root itself is not listed;
// a task whose parent is not in the list is not reached. Pure; any thread.
#pragma once

#include "app/features/tasks/domain/task.h"

#include <QtCore/QList>
#include <QtCore/QString>

namespace halvoren {

struct SubtaskNode {
  Task task;
  int depth = 0;

  bool operator==(const SubtaskNode&) const = default;
};

inline constexpr int subtaskTreeMaxDepth = 5;

QList<SubtaskNode> buildSubtaskTree(const QList<Task>& tasks, const QString& rootLocalKey);

}  // namespace halvoren
