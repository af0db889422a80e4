#include "app/features/tasks/domain/project_tree.h"

#include <QtCore/QSet>

#include <algorithm>

namespace halvoren {
namespace {

struct Forest {
  QHash<qint64, QList<const TaskProject*>> children;
  const QHash<qint64, ProjectProgress>* direct = nullptr;

  ProjectTreeNode build(const TaskProject& project, int depth) const {
    ProjectTreeNode node{project, depth, direct->value(project.id), {}};
    for (const TaskProject* child : children.value(project.id)) {
      node.children.append(build(*child, depth + 1));
      node.progress += node.children.last().progress;
    }
    return node;
  }
};

void sortSiblings(QList<const TaskProject*>& siblings) {
  std::sort(siblings.begin(), siblings.end(), [](const TaskProject* a, const TaskProject* b) {
    const QString la = a->name.toLower();
    const QString lb = b->name.toLower();
    if (la != lb) return la < lb;
    return a->id < b->id;
  });
}

}  // namespace

QList<ProjectTreeNode> buildProjectTree(const QList<TaskProject>& projects,
                                        const QHash<qint64, ProjectProgress>& direct) {
  QSet<qint64> known;
  for (const TaskProject& p : projects) known.insert(p.id);
  Forest forest;
  forest.direct = &direct;
  QList<const TaskProject*> roots;
  for (const TaskProject& p : projects) {
    if (p.parentId && known.contains(*p.parentId))
      forest.children[*p.parentId].append(&p);
    else
      roots.append(&p);
  }
  sortSiblings(roots);
  for (auto& siblings : forest.children) sortSiblings(siblings);
  QList<ProjectTreeNode> tree;
  for (const TaskProject* root : roots) tree.append(forest.build(*root, 0));
  return tree;
}

}  // namespace halvoren
