// RecentSearchState: the remembered queries and opened items of global search, newest first, at most 5 each.
//
//   if (!state.isEmpty()) showRecentSection(state.queries, state.entities);
//
// An immutable value; copy freely.
#pragma once

#include "app/core/search/recent/recent_search_entity.h"

#include <QtCore/QList>
#include <QtCore/QStringList>

namespace halvoren {

struct RecentSearchState {
  QStringList queries;
  QList<RecentSearchEntity> entities;

  bool isEmpty() const { return queries.isEmpty() && entities.isEmpty(); }
  // Entities compare by scope and id; a changed title alone is still a new state to publish.
  bool operator==(const RecentSearchState& other) const {
    if (queries != other.queries || entities.size() != other.entities.size()) return false;
    for (qsizetype i = 0; i < entities.size(); ++i) {
      const auto& a = entities[i];
      const auto& b = other.entities[i];
      if (!(a == b) || a.title != b.title || a.subtitle != b.subtitle ||
          a.subtitleComposed != b.subtitleComposed || a.avatarUrl != b.avatarUrl || a.route != b.route)
        return false;
    }
    return true;
  }
  // "RecentSearchState(<n> queries, <m> entities)"
  QString debugText() const {
    return QStringLiteral("RecentSearchState(%1 queries, %2 entities)")
        .arg(queries.size())
        .arg(entities.size());
  }
};

}  // namespace halvoren
