// Which search scopes may be offered now: searchScopeAvailabilityProvider, from the facts about the user's
// tabs, rights and modules (searchScopeFactsProvider) and from the section the user is in.
//
//   QSet<SearchScope> scopes = ref.watch(searchScopeAvailabilityProvider);
//   availableSearchScopes(facts, /*inChatSection=*/true);   // the pure rule, for tests
//
// searchScopeFactsProvider has no default: start-up overrides it with a recipe that watches the module
// availability of the home shell (chats and contacts tabs, the membership right, the guest flag and the
// modules that are on), so that the scopes follow those providers. Auto-dispose; UI thread only.
#pragma once

#include "app/core/search/model/search_scope.h"

#include "foundation/di/provider.h"

#include <QtCore/QSet>

namespace halvoren {

struct SearchScopeFacts {
  bool chatsTabAvailable = false;
  bool contactsTabAvailable = false;
  bool guestInActiveWorkspace = false;
  bool canViewMembershipModule = false;
  // The module scopes whose module is on: smallGroups, ministries, songs, tasks, events (which also needs
  // the server to list its module for the workspace), forms, ideas. Other scopes here are ignored.
  QSet<SearchScope> moduleScopesOn;

  bool operator==(const SearchScopeFacts&) const = default;
};

QSet<SearchScope> availableSearchScopes(const SearchScopeFacts& facts, bool inChatSection);

extern const foundation::Provider<SearchScopeFacts> searchScopeFactsProvider;

QSet<SearchScope> searchScopeAvailability(foundation::Ref& ref);

extern const foundation::Provider<QSet<SearchScope>> searchScopeAvailabilityProvider;

}  // namespace halvoren
