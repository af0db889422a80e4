// Where a shared song set link is reachable: the builder of "/c/:slug/sets/:setId" in the app's route table
// (the route's own guard sends a set id below 1 to the church page; this builder refuses it as well).
//
//   registerSongSetLinkScreens(*registry);     // start-up
//   router->go(AppRoutes::churchSongSetPath(u"grace"_s, 12));
//
// UI thread only.
#pragma once

namespace halvoren {

class AppScreenRegistry;

void registerSongSetLinkScreens(AppScreenRegistry& registry);

}  // namespace halvoren
