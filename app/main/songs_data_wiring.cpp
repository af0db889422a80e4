#include "app/main/songs_data_wiring.h"

#include "app/core/session/session_reset_registry.h"
#include "app/features/songs/data/pending_song_fork_store.h"
#include "app/features/songs/data/song_catalog_provider.h"
#include "app/features/songs/data/song_prefs_store.h"

#include "foundation/di/provider_container.h"

namespace halvoren {

std::vector<foundation::Override> songsDataOverrides() {
  std::vector<foundation::Override> overrides;
  overrides.push_back(songPrefsStoreProvider.overrideWith(&makeKvDaoSongPrefsStore));
  overrides.push_back(pendingSongForkStoreProvider.overrideWith(&makeKvDaoPendingSongForkStore));
  return overrides;
}

void registerSongsDataResetSteps(SessionResetRegistry& registry) {
  registry.addSync(SessionResetStep::songCatalogueState, QStringLiteral("song catalogue"),
                   [](foundation::ProviderContainer& c) {
                     c.invalidate(onlineSongCatalogProvider);
                     c.invalidate(onlineCatalogSettingsProvider);
                     c.invalidate(songPrefsStoreProvider);
                   });
}

}  // namespace halvoren
