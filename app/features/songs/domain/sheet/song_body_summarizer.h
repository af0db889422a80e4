// summarizeSongBody: what the local song tables keep of one arrangement body (has-chords flag, key, search
// text, first line, author line). This is the function the songs DAO takes through songBodySummarizerProvider.
//
//   ProviderContainer c({songBodySummarizerProvider.overrideWithValue(SongBodySummarizer(&summarizeSongBody))});
//
// Pure; SongsDao calls it on the database worker.
#pragma once

#include "app/core/storage/db/daos/songs/song_body_summary.h"

#include <QtCore/QString>

namespace halvoren {

SongBodySummary summarizeSongBody(const QString& body);

}  // namespace halvoren
