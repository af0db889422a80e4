// Opening a search hit, and reopening a recently opened item.
//
//   foundation::spawn(openSearchHit(container, this, hit), u"[Search]"_s);
//   foundation::spawn(openRecentSearchEntity(container, this, entity), u"[Search]"_s);
//
// Opening remembers the hit, clears the search, releases whichever search field is open and pushes the hit's
// route with its extra. A song hit first fetches the full song through searchSongResolverProvider when one is
// installed; a failed fetch shows "Couldn't load songs" and keeps the search open. A contact or person hit
// is opened by searchPersonOpenerProvider when one is installed, as the rest of the client opens people.
//
// UI thread only. `context` may go away while a fetch runs (then nothing more happens); the container must
// outlive the call. Needs appRouterProvider.
#pragma once

#include "app/core/search/recent/recent_search_entity.h"

#include "foundation/di/provider.h"
#include "foundation/di/provider_container.h"

#include "foundation/async/task.h"

#include <any>
#include <functional>

class QWidget;

namespace halvoren {

// Fetches the full song (with its body) by slug for the song screen; throws when it cannot. The songs
// feature installs it; none until then, and song hits open with the extra they carry.
using SearchSongResolver = std::function<QCoro::Task<std::any>(QString slug)>;

extern const foundation::Provider<SearchSongResolver> searchSongResolverProvider;

// Opens a contact or person hit on the screen that shows them (the row and the member a hit carries are not
// what those screens take); whether it opened one. The contacts feature installs it; none until then, and
// such hits are pushed with the extra they carry.
using SearchPersonOpener = std::function<bool(QWidget* context, const SearchHit& hit)>;

extern const foundation::Provider<SearchPersonOpener> searchPersonOpenerProvider;

QCoro::Task<> openSearchHit(foundation::ProviderContainer& container, QWidget* context, SearchHit hit);

// The extra that the item's route needs: the contact row (or a placeholder row) for a contact, a
// SearchPersonExtra for a person, a SearchRemoteSongExtra for a song, nothing for the rest.
QCoro::Task<std::any> resolveRecentSearchExtra(foundation::ProviderContainer& container,
                                               RecentSearchEntity entity);

QCoro::Task<> openRecentSearchEntity(foundation::ProviderContainer& container, QWidget* context,
                                     RecentSearchEntity entity);

}  // namespace halvoren
