#include "app/core/search/availability/search_scope_availability.h"

#include "app/core/search/availability/search_section_location.h"

namespace halvoren {

QSet<SearchScope> availableSearchScopes(const SearchScopeFacts& facts, bool inChatSection) {
  QSet<SearchScope> scopes;
  for (SearchScope scope : allSearchScopes()) {
    bool available = false;
    switch (scope) {
      case SearchScope::everywhere:
        available = true;
        break;
      case SearchScope::chats:
      case SearchScope::messages:
        available = facts.chatsTabAvailable;
        break;
      case SearchScope::files:
      case SearchScope::links:
        available = facts.chatsTabAvailable && inChatSection;
        break;
      case SearchScope::channels:
        available = facts.chatsTabAvailable && !facts.guestInActiveWorkspace;
        break;
      case SearchScope::contacts:
        available = facts.contactsTabAvailable;
        break;
      case SearchScope::people:
        available = facts.canViewMembershipModule && !facts.guestInActiveWorkspace;
        break;
      case SearchScope::smallGroups:
      case SearchScope::ministries:
      case SearchScope::songs:
      case SearchScope::tasks:
      case SearchScope::events:
      case SearchScope::forms:
      case SearchScope::ideas:
        available = facts.moduleScopesOn.contains(scope);
        break;
    }
    if (available) scopes.insert(scope);
  }
  return scopes;
}

QSet<SearchScope> searchScopeAvailability(foundation::Ref& ref) {
  const SearchScopeFacts facts = ref.watch(searchScopeFactsProvider);
  const bool inChat = inSearchSection(ref.watch(searchSectionLocationProvider));
  return availableSearchScopes(facts, inChat);
}

const foundation::Provider<SearchScopeFacts> searchScopeFactsProvider =
    foundation::Provider<SearchScopeFacts>::mustOverride(
        QStringLiteral("searchScopeFactsProvider"),
        QStringLiteral(
            "searchScopeFactsProvider must be overridden with the module availability of the home shell"));

const foundation::Provider<QSet<SearchScope>> searchScopeAvailabilityProvider =
    foundation::Provider<QSet<SearchScope>>::autoDispose(
        QStringLiteral("searchScopeAvailabilityProvider"),
        [](foundation::Ref& ref) { return searchScopeAvailability(ref); });

}  // namespace halvoren
