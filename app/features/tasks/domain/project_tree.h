// ProjectTreeNode / buildProjectTree: every project of the workspace as a forest, each node with its depth
// and the progress of its whole subtree, for the projects list.
//
//   for (const ProjectTreeNode& root : buildProjectTree(projects, directProjectProgress(rows, now)))
//     addRow(root.project.name, root.depth, root.progress);
//
// A project without a parent, or whose parent is not in the list, is a root. Siblings are ordered by name
// without regard to case (lower-cased, then by character code), then by id. Only what hangs below a root is
// shown, so a cycle of parents leaves its projects out. Pure; any thread.
#pragma once

#include "app/features/tasks/domain/project_progress.h"

#include <QtCore/QList>

namespace halvoren {

struct ProjectTreeNode {
  TaskProject project;
  int depth = 0;
  ProjectProgress progress;
  QList<ProjectTreeNode> children;

  bool operator==(const ProjectTreeNode&) const = default;
};

QList<ProjectTreeNode> buildProjectTree(const QList<TaskProject>& projects,
                                        const QHash<qint64, ProjectProgress>& direct);

}  // namespace halvoren
