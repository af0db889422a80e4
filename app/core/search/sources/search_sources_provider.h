// searchSourcesProvider: the search sources of the signed-in user, rebuilt (with a new gateway) whenever the
// session, the database, the available scopes, the guest flag or the remote call change. The contacts source
// keeps to the contact list's effective scope (effectiveContactScopeProvider) as it is at each search.
//
//   SearchSourceList sources = container.read(searchSourcesProvider);
//
// Order: the chat sources' local ones, contacts, songs, tasks, small groups, ministries, people, then the
// chat sources' remote ones and the six gateway sources (groups, ministries, songs, events, forms, ideas).
//
// Seams for later subsystems:
// - chatSearchSourcesProvider: the chat, message, file and link sources (the chat repository builds them);
//   none until it overrides the provider.
//
// Auto-dispose; UI thread only; the container outlives the sources. Needs appDatabaseProvider,
// searchQueryTokensProvider, songBodySummarizerProvider and searchScopeFactsProvider overridden.
#pragma once

#include "app/core/search/model/search_source.h"

#include "foundation/di/provider.h"

namespace halvoren {

extern const foundation::Provider<SearchSourceList> chatSearchSourcesProvider;

SearchSourceList buildSearchSources(foundation::Ref& ref);

extern const foundation::Provider<SearchSourceList> searchSourcesProvider;

}  // namespace halvoren
