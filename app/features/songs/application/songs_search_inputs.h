// What the catalogue searches read from the songs list: the filter record of the server search and the list's
// current data (its source and songs) for the device search and the dispatch between the two. The list
// composition provides both by overriding these providers (its recipes watch the list view), so that the
// searches follow the list without depending on it.
//
//   ProviderContainer c({songsSearchFiltersProvider.overrideWith([](Ref& ref) { … }),
//                        songsSearchListDataProvider.overrideWith([](Ref& ref) { … })});
//
// Without an override the two list inputs throw the container's not-implemented error. UI thread only.
#pragma once

#include "app/features/songs/domain/song.h"
#include "app/features/songs/domain/songs_search_state.h"
#include "app/features/songs/domain/songs_source_kind.h"

#include "foundation/di/provider.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct SongsSearchListData {
  SongsSourceKind source = SongsSourceKind::online;
  QList<Song> songs;  // the songs in the list, in list order

  bool operator==(const SongsSearchListData&) const = default;
};

// Only activeOnly, language, scopeToggleAvailable, themes and withChords: equal records do not notify.
extern const foundation::Provider<SongsSearchFilters> songsSearchFiltersProvider;
// None while the list has no data yet.
extern const foundation::Provider<std::optional<SongsSearchListData>> songsSearchListDataProvider;

}  // namespace halvoren
