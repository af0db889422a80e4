#include "app/features/songs/application/songs_search_inputs.h"

#include "foundation/di/provider_errors.h"

namespace halvoren {

using namespace Qt::StringLiterals;

const foundation::Provider<SongsSearchFilters> songsSearchFiltersProvider =
    foundation::Provider<SongsSearchFilters>::autoDispose(
        u"songsSearchFiltersProvider"_s, [](foundation::Ref&) -> SongsSearchFilters {
          throw foundation::ProviderNotImplementedError(u"songsSearchFiltersProvider"_s,
                                                        u"the songs list provides the search filters"_s);
        });

const foundation::Provider<std::optional<SongsSearchListData>> songsSearchListDataProvider =
    foundation::Provider<std::optional<SongsSearchListData>>::autoDispose(
        u"songsSearchListDataProvider"_s, [](foundation::Ref&) -> std::optional<SongsSearchListData> {
          throw foundation::ProviderNotImplementedError(
              u"songsSearchListDataProvider"_s, u"the songs list provides its data to the searches"_s);
        });

}  // namespace halvoren
