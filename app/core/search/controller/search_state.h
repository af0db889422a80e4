// SearchState: the one global search — the query as typed, the active scope, the merged result groups and
// whether remote sources of the current query are still on their way.
//
//   SearchState s = controller->state();
//   SearchState next = s;  next.isLoading = false;      // copies with fields replaced
//
// An immutable value; copy freely. Equality compares every field, the group lists element by element.
#pragma once

#include "app/core/search/model/search_result_group.h"

#include <QtCore/QList>
#include <QtCore/QString>

namespace halvoren {

struct SearchState {
  QString query;  // exactly as typed, not trimmed
  SearchScope activeScope = SearchScope::everywhere;
  QList<SearchResultGroup> groups;
  bool isLoading = false;

  bool operator==(const SearchState&) const = default;
  // SearchState(query: "…", scope: <name>, groups: <n>, isLoading: <flag>)
  QString debugText() const;
};

}  // namespace halvoren
