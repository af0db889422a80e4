// Where a song set's screen is reachable. registerSongSetScreens gives the app's route table the builder of
// "/song-sets/detail?id=<id>" (the set id from the query, a SongSet extra as the set shown until the cache
// has it; the extra travels as std::shared_ptr<const SongSet>); appendSongSetPaneRoutes opens the same
// location inside the songs pane's detail, where back closes the pane's page.
//
//   registerSongSetScreens(*registry);                      // start-up
//   appendSongSetPaneRoutes(routes, &container);            // the songs pane table
//   router->push(AppRoutes::songSetPath(set.id), songSetRouteExtra(set));
//
// UI thread only.
#pragma once

#include "app/features/songs/domain/song_set.h"
#include "foundation/di/run_once.h"

#include "app/core/navigation/panes/pane_route.h"

#include "foundation/di/provider_container.h"

#include <any>
#include <vector>

namespace halvoren {

class AppScreenRegistry;

inline constexpr auto kSongSetDetailLocation = "/song-sets/detail";

// The extra that "/song-sets/detail" and "/song-sets/play" take.
std::any songSetRouteExtra(SongSet set);

HALVOREN_RUN_ONCE void registerSongSetScreens(AppScreenRegistry& registry);
void appendSongSetPaneRoutes(std::vector<PaneRoute>& routes, foundation::ProviderContainer* container);

}  // namespace halvoren
