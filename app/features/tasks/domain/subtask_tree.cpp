#include "app/features/tasks/domain/subtask_tree.h"

#include <QtCore/QHash>
#include <QtCore/QSet>

namespace halvoren {
namespace {

struct Walk {
  QHash<QString, QList<const Task*>> children;
  QSet<QString> visited;
  QList<SubtaskNode> result;

  void visit(const QString& key, int depth) {
    if (depth >= subtaskTreeMaxDepth) return;
    const auto group = children.constFind(key);
    if (group == children.cend()) return;
    for (const Task* task : *group) {
      if (visited.contains(task->localKey)) continue;
      visited.insert(task->localKey);
      result.append(SubtaskNode{*task, depth});
      visit(task->localKey, depth + 1);
    }
  }
};

}  // namespace

QList<SubtaskNode> buildSubtaskTree(const QList<Task>& tasks, const QString& rootLocalKey) {
  Walk walk;
  for (const Task& task : tasks) {
    if (task.parentLocalKey) walk.children[*task.parentLocalKey].append(&task);
  }
  // The root is never listed under its own descendants.
  walk.visited.insert(rootLocalKey);
  walk.visit(rootLocalKey, 0);
  return walk.result;
}

}  // namespace halvoren
