#include "app/features/songs/presentation/list/songs_list_filters.h"

#include "app/core/session/session_reset_registry.h"

namespace halvoren {

using namespace Qt::StringLiterals;

void SongsThemesFilter::toggle(const QString& theme) {
  QSet<QString> next = state();
  if (next.contains(theme)) {
    next.remove(theme);
  } else {
    next.insert(theme);
  }
  setState(std::move(next));
}

const foundation::NotifierProvider<SongsThemesFilter> songsThemesFilterProvider =
    foundation::NotifierProvider<SongsThemesFilter>::keepAlive(u"songsThemesFilterProvider"_s);

const foundation::NotifierProvider<SongsWithChordsFilter> songsWithChordsFilterProvider =
    foundation::NotifierProvider<SongsWithChordsFilter>::keepAlive(u"songsWithChordsFilterProvider"_s);

void registerSongsListResetSteps(SessionResetRegistry& registry) {
  registry.addSync(SessionResetStep::songCatalogueState, u"songs list filters"_s,
                   [](foundation::ProviderContainer& c) {
                     c.invalidate(songsThemesFilterProvider);
                     c.invalidate(songsWithChordsFilterProvider);
                   });
}

}  // namespace halvoren
