#include "app/features/songs/presentation/detail/songs_detail_screens.h"

#include "app/core/navigation/route_table/app_route_table.h"
#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/songs/presentation/detail/song_detail_screen.h"

#include <memory>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

using SongExtra = std::shared_ptr<const Song>;

QWidget* buildDetail(foundation::ProviderContainer& container, const std::any& extra) {
  const auto* song = std::any_cast<SongExtra>(&extra);
  if (!song || !*song) return nullptr;
  return new SongDetailScreen(container, **song);
}

}  // namespace

std::any songRouteExtra(Song song) {
  return std::any(SongExtra(std::make_shared<const Song>(std::move(song))));
}

void registerSongsDetailScreens(AppScreenRegistry& registry) {
  registry.addExtraType<Song>(QString::fromLatin1(RouteExtraTypes::kSong));
  registry.add(QString::fromLatin1(kSongDetailLocation),
               [](foundation::ProviderContainer& c, const foundation::RouteState& s) -> QWidget* {
                 return buildDetail(c, s.extra);
               });
}

void appendSongsDetailPaneRoutes(std::vector<PaneRoute>& routes, foundation::ProviderContainer* container) {
  routes.push_back(PaneRoute{QString::fromLatin1(kSongDetailLocation), [container](const PaneRouteMatch& m) {
                               return buildDetail(*container, m.extra);
                             }});
}

}  // namespace halvoren
