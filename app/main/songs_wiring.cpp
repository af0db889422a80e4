#include "app/main/songs_wiring.h"

#include "app/core/navigation/panes/pane_route_table.h"
#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/core/search/presentation/open_search_hit.h"
#include "app/features/home/application/home_pane_registry.h"
#include "app/features/songs/application/song_opener.h"
#include "app/features/songs/presentation/detail/songs_detail_screens.h"
#include "app/features/songs/presentation/editor/songs_editor_screens.h"
#include "app/features/songs/presentation/list/songs_list_filters.h"
#include "app/features/songs/presentation/list/songs_list_screens.h"
#include "app/features/songs/presentation/list/songs_list_view.h"
#include "app/features/songs/presentation/module/songs_master_detail_pane.h"
#include "app/features/songs/presentation/viewer/songs_viewer_screens.h"
#include "app/main/song_audio_wiring.h"
#include "app/main/song_sets_wiring.h"

#include <memory>

namespace halvoren {

namespace {

// A song hit of the search (local or the server's) carries its slug; the song's page needs its chord sheet.
QCoro::Task<std::any> resolveSearchedSong(std::shared_ptr<SongBodyResolver> resolver, QString slug) {
  Song stub;
  stub.slug = slug;
  Song full = co_await resolver->resolve(std::move(stub));
  co_return songRouteExtra(std::move(full));
}

}  // namespace

void registerSongsScreens(AppScreenRegistry& registry) {
  // The module has no location of its own: the home shell shows it. Each screen folder registers its own.
  registerSongsListScreens(registry);
  registerSongsDetailScreens(registry);
  registerSongSetsScreens(registry);
  registerSongsEditorScreens(registry);
  registerSongsViewerScreens(registry);
}

std::vector<foundation::Override> songsOverrides() {
  std::vector<foundation::Override> overrides = songsListSearchOverrides();
  overrides.push_back(searchSongResolverProvider.overrideWith([](foundation::Ref& ref) -> SearchSongResolver {
    foundation::ProviderContainer* container = &ref.container();
    return [container](QString slug) {
      return resolveSearchedSong(container->read(songBodyResolverProvider), std::move(slug));
    };
  }));
  overrides.push_back(songsPaneRoutesProvider.overrideWith([](foundation::Ref& ref) -> PaneRouteList {
    // Each screen folder adds its pane routes.
    foundation::ProviderContainer* container = &ref.container();
    auto contributed = std::make_shared<std::vector<PaneRoute>>();
    appendSongsDetailPaneRoutes(*contributed, container);
    appendSongSetsPaneRoutes(*contributed, container);
    appendSongsEditorPaneRoutes(*contributed, container);
    appendSongsViewerPaneRoutes(*contributed, container);
    return contributed;
  }));
  for (auto& sets : songSetsOverrides()) overrides.push_back(std::move(sets));
  return overrides;
}

void registerSongsHomePanes(HomePaneRegistry& registry) { registerSongsHomePane(registry); }

void registerSongsResetSteps(SessionResetRegistry& registry) {
  // The catalogues, their settings and the view settings are the data layer's step (songs_data_wiring).
  registerSongsListResetSteps(registry);
  registerSongAudioResetSteps(registry);
}

}  // namespace halvoren
