// homeSearchScopeFacts: the home shell's facts for the global search's scope availability — the chats and
// contacts tabs, the guest flag, the membership right and the module scopes that are on — following the
// module rules. Start-up overrides searchScopeFactsProvider with it:
//
//   ProviderContainer c({searchScopeFactsProvider.overrideWith(homeSearchScopeFacts)});
//
// UI thread only.
#pragma once

#include "app/core/search/availability/search_scope_availability.h"

namespace halvoren {

SearchScopeFacts homeSearchScopeFacts(foundation::Ref& ref);

}  // namespace halvoren
