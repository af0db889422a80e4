// SearchResultGroup: the hits of one scope, as the results panel shows them under one header.
//
//   SearchResultGroup g{SearchScope::songs, {hitA, hitB}, /*hasMore=*/false};
//
// `hasMore` says a source returned a full page (20 hits) for the scope. An immutable value; copy freely.
#pragma once

#include "app/core/search/model/search_hit.h"

#include <QtCore/QList>

namespace halvoren {

struct SearchResultGroup {
  SearchScope scope = SearchScope::chats;
  QList<SearchHit> hits;
  bool hasMore = false;

  bool operator==(const SearchResultGroup& other) const = default;
  // "SearchResultGroup(" + scope name + ", " + hit count + " hits, hasMore: " + flag + ")"
  QString debugText() const;
};

size_t qHash(const SearchResultGroup& group, size_t seed = 0);

}  // namespace halvoren
