#include "app/features/songs/application/songs_search_inputs.h"

#include "app/features/songs/sheet/built_in_songs.h"

#include "foundation/di/provider_errors.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QCoro::Task<QHash<qint64, SongLyricsSearchIndex>> readBundledLyricsIndex(foundation::Ref) {
  co_return builtInSongLyricsIndex(loadBuiltInSongs());
}

}  // namespace

const foundation::Provider<SongsSearchFilters> songsSearchFiltersProvider =
    foundation::Provider<SongsSearchFilters>::autoDispose(
        u"songsSearchFiltersProvider"_s, [](foundation::Ref&) -> SongsSearchFilters {
          throw foundation::ProviderNotImplementedError(
              u"songsSearchFiltersProvider must be overridden by the songs list"_s);
        });

const foundation::Provider<std::optional<SongsSearchListData>> songsSearchListDataProvider =
    foundation::Provider<std::optional<SongsSearchListData>>::autoDispose(
        u"songsSearchListDataProvider"_s, [](foundation::Ref&) -> std::optional<SongsSearchListData> {
          throw foundation::ProviderNotImplementedError(
              u"songsSearchListDataProvider must be overridden by the songs list"_s);
        });

const foundation::FutureProvider<QHash<qint64, SongLyricsSearchIndex>> songsBundledLyricsIndexProvider =
    foundation::FutureProvider<QHash<qint64, SongLyricsSearchIndex>>::keepAlive(
        u"songsBundledLyricsIndexProvider"_s, &readBundledLyricsIndex);

}  // namespace halvoren
