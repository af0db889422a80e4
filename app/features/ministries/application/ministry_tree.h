// The ministries of a workspace as the rows of an indented tree, and as the rows of a search.
//
//   for (const MinistryTreeRow& row : buildMinistryTree(ministries)) addTile(row.ministry, row.depth);
//   rows = ministryListRows(ministries, query);   // the tree, or the matches flat when searching
//
// buildMinistryTree: a ministry is a root when it has no parent, is its own parent or names a parent that is
// not in the input; roots stand pinned first, then by name; children by name only (a pinned child keeps its
// place); depth-first. Ministries on a parent cycle (or hanging below one) follow all roots, by name, each
// not yet reached starting at depth 0. Every distinct id is in exactly one row; no depth limit.
// compareMinistriesByName compares the lower-cased names by UTF-16 code units (no locale collation).
// Pure; any thread.
#pragma once

#include "app/features/ministries/domain/ministry.h"

#include <QtCore/QList>
#include <QtCore/QString>

namespace halvoren {

struct MinistryTreeRow {
  Ministry ministry;
  // 0 for a top-level row, one more per level below.
  int depth = 0;

  bool operator==(const MinistryTreeRow&) const = default;
};

// Negative, zero or positive.
int compareMinistriesByName(const Ministry& a, const Ministry& b);

QList<MinistryTreeRow> buildMinistryTree(const QList<Ministry>& ministries);

// The rows of the ministries list for a query: a blank query gives the tree of all; otherwise the ministries
// whose lower-cased name contains the lower-cased trimmed query, flat at depth 0, the pinned ones first, each
// group in the input's order.
QList<MinistryTreeRow> ministryListRows(const QList<Ministry>& ministries, const QString& query);

}  // namespace halvoren
