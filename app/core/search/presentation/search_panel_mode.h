// searchPanelProvider: what the results panel shows — nothing, the recent searches, or the results.
//
//   switch (container.read(searchPanelProvider)) { case SearchPanelMode::results: … }
//
// Results when the trimmed query has at least 2 characters (whoever owns the field); else the recent
// searches while a field is open and something recent is visible in the available scopes; else hidden.
// Auto-dispose; UI thread only.
#pragma once

#include "app/core/search/availability/search_scope_availability.h"
#include "app/core/search/controller/search_field_mount_controller.h"
#include "app/core/search/recent/recent_search_state.h"

#include "foundation/di/provider.h"

namespace halvoren {

enum class SearchPanelMode { hidden, recent, results };

// "SearchPanelMode." + the value's name.
QString searchPanelModeDebugName(SearchPanelMode mode);

SearchPanelMode searchPanelModeFor(const QString& query, SearchFieldMount mount,
                                   const RecentSearchState& recent, const QSet<SearchScope>& availableScopes);

SearchPanelMode searchPanelMode(foundation::Ref& ref);

extern const foundation::Provider<SearchPanelMode> searchPanelProvider;

}  // namespace halvoren
