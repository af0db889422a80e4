#include "app/features/ministries/application/ministry_tree.h"

#include <QtCore/QHash>
#include <QtCore/QSet>

#include <algorithm>

namespace halvoren {

namespace {

bool nameBefore(const Ministry& a, const Ministry& b) { return compareMinistriesByName(a, b) < 0; }

struct TreeWalk {
  const QHash<qint64, QList<const Ministry*>>& children;
  QSet<qint64> visited;
  QList<MinistryTreeRow> rows;

  // Iterative, so that a very deep tree cannot overflow the stack.
  void visit(const Ministry& start) {
    QList<std::pair<const Ministry*, int>> stack{{&start, 0}};
    while (!stack.isEmpty()) {
      const auto [ministry, depth] = stack.takeLast();
      if (visited.contains(ministry->id)) continue;
      visited.insert(ministry->id);
      rows.append(MinistryTreeRow{*ministry, depth});
      const auto kids = children.constFind(ministry->id);
      if (kids == children.cend()) continue;
      // Pushed in reverse so that the first child is walked first.
      for (auto it = kids->crbegin(); it != kids->crend(); ++it) stack.append({*it, depth + 1});
    }
  }
};

}  // namespace

int compareMinistriesByName(const Ministry& a, const Ministry& b) {
  // QString::compare with case sensitivity compares UTF-16 code units, as wanted (no locale).
  const int order = QString::compare(a.name.toLower(), b.name.toLower(), Qt::CaseSensitive);
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

QList<MinistryTreeRow> buildMinistryTree(const QList<Ministry>& ministries) {
  QHash<qint64, const Ministry*> byId;
  for (const Ministry& ministry : ministries) byId.insert(ministry.id, &ministry);

  QList<const Ministry*> roots;
  QHash<qint64, QList<const Ministry*>> children;
  for (const Ministry& ministry : ministries) {
    const bool isRoot =
        !ministry.parentId || *ministry.parentId == ministry.id || !byId.contains(*ministry.parentId);
    if (isRoot)
      roots.append(&ministry);
    else
      children[*ministry.parentId].append(&ministry);
  }
  std::sort(roots.begin(), roots.end(), [](const Ministry* a, const Ministry* b) {
    if (a->isPinned != b->isPinned) return a->isPinned;
    return nameBefore(*a, *b);
  });
  for (QList<const Ministry*>& kids : children)
    std::sort(kids.begin(), kids.end(),
              [](const Ministry* a, const Ministry* b) { return nameBefore(*a, *b); });

  TreeWalk walk{children, {}, {}};
  for (const Ministry* root : roots) walk.visit(*root);

  // What is left lies on a parent cycle or hangs below one.
  QList<const Ministry*> stranded;
  for (const Ministry& ministry : ministries) {
    if (!walk.visited.contains(ministry.id)) stranded.append(&ministry);
  }
  std::sort(stranded.begin(), stranded.end(),
            [](const Ministry* a, const Ministry* b) { return nameBefore(*a, *b); });
  for (const Ministry* ministry : stranded) walk.visit(*ministry);
  return walk.rows;
}

QList<MinistryTreeRow> ministryListRows(const QList<Ministry>& ministries, const QString& query) {
  const QString needle = query.trimmed().toLower();
  if (needle.isEmpty()) return buildMinistryTree(ministries);
  QList<MinistryTreeRow> pinned;
  QList<MinistryTreeRow> others;
  for (const Ministry& ministry : ministries) {
    if (!ministry.name.toLower().contains(needle)) continue;
    (ministry.isPinned ? pinned : others).append(MinistryTreeRow{ministry, 0});
  }
  pinned.append(others);
  return pinned;
}

}  // namespace halvoren
