#include "app/core/search/presentation/search_panel_mode.h"

#include "app/core/search/controller/app_search_controller.h"
#include "app/core/search/recent/recent_search_controller.h"
#include "app/core/search/recent/recent_search_rules.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QString searchPanelModeDebugName(SearchPanelMode mode) {
  switch (mode) {
    case SearchPanelMode::hidden:
      return u"SearchPanelMode.hidden"_s;
    case SearchPanelMode::recent:
      return u"SearchPanelMode.recent"_s;
    case SearchPanelMode::results:
      return u"SearchPanelMode.results"_s;
  }
  return {};
}

SearchPanelMode searchPanelModeFor(const QString& query, SearchFieldMount mount,
                                   const RecentSearchState& recent,
                                   const QSet<SearchScope>& availableScopes) {
  if (query.trimmed().size() >= 2) return SearchPanelMode::results;
  if (mount != SearchFieldMount::none &&
      (!recent.queries.isEmpty() || !visibleRecentEntities(recent.entities, availableScopes).isEmpty())) {
    return SearchPanelMode::recent;
  }
  return SearchPanelMode::hidden;
}

SearchPanelMode searchPanelMode(foundation::Ref& ref) {
  return searchPanelModeFor(
      ref.watch(appSearchControllerProvider).query, ref.watch(searchFieldMountControllerProvider),
      ref.watch(recentSearchControllerProvider), ref.watch(searchScopeAvailabilityProvider));
}

const foundation::Provider<SearchPanelMode> searchPanelProvider =
    foundation::Provider<SearchPanelMode>::autoDispose(
        QStringLiteral("searchPanelProvider"), [](foundation::Ref& ref) { return searchPanelMode(ref); });

}  // namespace halvoren
