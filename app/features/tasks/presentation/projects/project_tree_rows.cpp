#include "app/features/tasks/presentation/projects/project_tree_rows.h"

namespace halvoren {

namespace {

void appendVisible(const QList<ProjectTreeNode>& nodes, const QSet<qint64>& collapsed,
                   QList<const ProjectTreeNode*>& out) {
  for (const ProjectTreeNode& node : nodes) {
    out.append(&node);
    if (!collapsed.contains(node.project.id)) appendVisible(node.children, collapsed, out);
  }
}

}  // namespace

QList<const ProjectTreeNode*> flattenProjectTree(const QList<ProjectTreeNode>& nodes,
                                                 const QSet<qint64>& collapsed) {
  QList<const ProjectTreeNode*> out;
  appendVisible(nodes, collapsed, out);
  return out;
}

}  // namespace halvoren
