// The pure operations on result groups: which scopes a query shape promotes, the scope order for a shape,
// ordering groups for display and merging the groups of several sources.
//
//   auto merged = mergeSearchResults(localGroups, remoteGroups);   // local hits first, each id once per
//   scope auto shown = orderSearchGroups(merged, detectSearchQueryShape(query));
//
// Pure functions without state; UI thread or any other.
#pragma once

#include "app/core/search/model/search_result_group.h"
#include "app/core/utils/search_tokens.h"

namespace halvoren {

// Contacts and people for a phone number or a username; nothing for plain text.
bool searchScopeIsPromoted(SearchScope scope, SearchQueryShape shape);
// Negative, zero or positive: promoted scopes first, then the scope order.
int compareSearchScopesForShape(SearchScope a, SearchScope b, SearchQueryShape shape);
// Unchanged for plain text; sorted by compareSearchScopesForShape (stable) for a phone number or a username.
QList<SearchResultGroup> orderSearchGroups(const QList<SearchResultGroup>& groups, SearchQueryShape shape);
// One group per non-empty scope in scope order; hits of `existing` come first, a repeated id is dropped.
QList<SearchResultGroup> mergeSearchResults(const QList<SearchResultGroup>& existing,
                                            const QList<SearchResultGroup>& incoming);

}  // namespace halvoren
