// flattenProjectTree: the rows the projects list shows for a project forest, depth first, each project
// followed at once by its sub-projects unless it is collapsed. A collapsed project hides its whole sub-tree
// whatever the entries of its descendants; ids of projects no longer in the tree are simply not met.
//
//   for (const ProjectTreeNode* node : flattenProjectTree(tree, collapsed_)) addRow(*node);
//
// The pointers point into `nodes`, which must outlive them. Pure; any thread.
#pragma once

#include "app/features/tasks/domain/project_tree.h"

#include <QtCore/QList>
#include <QtCore/QSet>

namespace halvoren {

QList<const ProjectTreeNode*> flattenProjectTree(const QList<ProjectTreeNode>& nodes,
                                                 const QSet<qint64>& collapsed);

}  // namespace halvoren
