#include "app/features/songs/presentation/set_link/song_set_link_screens.h"

#include "app/features/songs/presentation/set_link/song_set_link_screen.h"

#include "app/core/navigation/screens/app_screen_registry.h"

namespace halvoren {

using namespace Qt::StringLiterals;

void registerSongSetLinkScreens(AppScreenRegistry& registry) {
  registry.add(u"/c/:slug/sets/:setId"_s,
               [](foundation::ProviderContainer& c, const foundation::RouteState& s) -> QWidget* {
                 const QString slug = s.pathParameter(u"slug"_s).value_or(QString());
                 const std::optional<qint64> setId = s.intPathParameter(u"setId"_s);
                 if (slug.isEmpty() || !setId || *setId < 1) return nullptr;
                 return new SongSetLinkScreen(c, slug, *setId);
               });
}

}  // namespace halvoren
