#include "app/core/storage/db/daos/songs/songs_providers.h"
#include "app/core/storage/db/app_database.h"
#include "app/core/storage/db/app_database_provider.h"
#include "app/core/storage/db/daos/songs/song_sets_dao.h"
#include "app/core/storage/db/daos/songs/songs_dao.h"
#include "foundation/di/clock_provider.h"

namespace halvoren {

const foundation::Provider<SongBodySummarizer> songBodySummarizerProvider =
    foundation::Provider<SongBodySummarizer>::mustOverride(
        QStringLiteral("songBodySummarizerProvider"),
        QStringLiteral(
            "songBodySummarizerProvider must be overridden with the songs feature's summarizeSongBody"));

const foundation::Provider<std::shared_ptr<SongsDao>> songsDaoProvider =
    foundation::Provider<std::shared_ptr<SongsDao>>::keepAlive(
        QStringLiteral("songsDaoProvider"), [](foundation::Ref& ref) {
          std::shared_ptr<AppDatabase> db = ref.watch(appDatabaseProvider);
          return std::shared_ptr<SongsDao>(
              new SongsDao(*db, ref.watch(foundation::clockProvider), ref.watch(songBodySummarizerProvider)),
              [db](SongsDao* dao) { delete dao; });
        });

const foundation::Provider<std::shared_ptr<SongSetsDao>> songSetsDaoProvider =
    foundation::Provider<std::shared_ptr<SongSetsDao>>::keepAlive(
        QStringLiteral("songSetsDaoProvider"), [](foundation::Ref& ref) {
          std::shared_ptr<AppDatabase> db = ref.watch(appDatabaseProvider);
          return std::shared_ptr<SongSetsDao>(new SongSetsDao(*db), [db](SongSetsDao* dao) { delete dao; });
        });

}  // namespace halvoren
