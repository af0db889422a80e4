// Where a song's page is reachable. registerSongsDetailScreens gives the app's route table the builder of
// "/songs/detail" and the extra type its guard checks (a Song travels as std::shared_ptr<const Song>; any
// other extra counts as absent and the row sends the reader home); appendSongsDetailPaneRoutes opens the
// same location inside the songs pane's detail, where back closes the pane's page.
//
//   registerSongsDetailScreens(*registry);                  // start-up
//   appendSongsDetailPaneRoutes(routes, &container);        // the songs pane table
//   router->push(u"/songs/detail"_s, songRouteExtra(song));
//
// UI thread only.
#pragma once

#include "app/core/navigation/panes/pane_route.h"
#include "app/features/songs/domain/song.h"
#include "foundation/di/run_once.h"

#include "foundation/di/provider_container.h"

#include <any>
#include <vector>

namespace halvoren {

class AppScreenRegistry;

inline constexpr auto kSongDetailLocation = "/songs/detail";

// The extra that "/songs/detail" takes.
std::any songRouteExtra(Song song);

HALVOREN_RUN_ONCE void registerSongsDetailScreens(AppScreenRegistry& registry);
void appendSongsDetailPaneRoutes(std::vector<PaneRoute>& routes, foundation::ProviderContainer* container);

}  // namespace halvoren
