// The song record from the rows of the local song tables.
//
//   Song summary = songFromSummary(row);                          // body empty
//   Song full = songWithBody(row, arrangementRow, songAudioFromRows(audioRows));
//
// Pure functions; any thread.
#pragma once

#include "app/features/songs/domain/song.h"
#include "app/features/songs/domain/song_audio.h"

#include "app/core/storage/db/tables/app_song_arrangements.h"
#include "app/core/storage/db/tables/app_song_audio.h"
#include "app/core/storage/db/tables/app_songs.h"

#include <QtCore/QList>
#include <QtCore/QStringList>

namespace halvoren {

// The stored themes text: a JSON list's text elements in order; an empty text, text that is not JSON or any
// other JSON value gives an empty list.
QStringList decodeSongThemes(const QString& text);
// The themes as the songs table stores them: a JSON list of texts.
QString encodeSongThemes(const QStringList& themes);

Song songFromSummary(const SongCatalogEntity& row);
Song songWithBody(const SongCatalogEntity& row, const SongArrangementEntity& arrangement,
                  QList<SongAudio> audio);
// Durations from milliseconds, sorted by position then id.
QList<SongAudio> songAudioFromRows(const QList<SongAudioEntity>& rows);

}  // namespace halvoren
