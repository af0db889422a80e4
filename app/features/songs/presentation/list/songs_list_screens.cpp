#include "app/features/songs/presentation/list/songs_list_screens.h"

#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/songs/presentation/list/songs_list_screen.h"

namespace halvoren {

using namespace Qt::StringLiterals;

void registerSongsListScreens(AppScreenRegistry& registry) {
  registry.add(u"/songs"_s, [](foundation::ProviderContainer& c, const foundation::RouteState&) -> QWidget* {
    return new SongsListScreen(c, {.initialTab = SongsSectionTab::catalog, .active = true});
  });
}

}  // namespace halvoren
