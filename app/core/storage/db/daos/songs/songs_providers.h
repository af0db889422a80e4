// The song catalogue and song sets stores of the live database, one each for the process, and the chord-sheet
// summarizer that the catalogue store derives its summaries with.
//
//   std::shared_ptr<SongsDao> songs = ref.watch(songsDaoProvider);
//   std::shared_ptr<SongSetsDao> sets = ref.watch(songSetsDaoProvider);
//   ProviderContainer c({songBodySummarizerProvider.overrideWithValue(&summarizeSongBody), …});
//
// Needs appDatabaseProvider and songBodySummarizerProvider overridden (the summarizer is the songs feature's
// summarizeSongBody). Each DAO keeps its database alive. Keep-alive; UI thread only.
#pragma once

#include "app/core/storage/db/daos/songs/song_body_summary.h"

#include "foundation/di/provider.h"

#include <memory>

namespace halvoren {

class SongSetsDao;
class SongsDao;

extern const foundation::Provider<SongBodySummarizer> songBodySummarizerProvider;

extern const foundation::Provider<std::shared_ptr<SongsDao>> songsDaoProvider;

extern const foundation::Provider<std::shared_ptr<SongSetsDao>> songSetsDaoProvider;

}  // namespace halvoren
