// The song record and its arrangements and recordings from the server's song models.
//
//   Song s = songDetailToSong(detail);          // body of the preferred arrangement
//   Song hit = songSummaryToSong(summary);      // a summary: the original title as its second line
//
// Pure functions; any thread.
#pragma once

#include "app/features/songs/domain/song.h"
#include "app/features/songs/domain/song_arrangement.h"
#include "app/features/songs/domain/song_audio.h"

#include "halvoren_api/model/song_catalogue_models.h"
#include "halvoren_api/model/songs_models.h"

#include <QtCore/QList>

#include <optional>

namespace halvoren {

Song songSummaryToSong(const api::SongSummary& summary);
Song songDetailToSong(const api::SongDetailResponse& detail);
SongArrangement songArrangementFromWire(const api::SongArrangementResponse& response);
QList<SongArrangement> songArrangementsFromWire(const QList<api::SongArrangementResponse>& list);
QList<SongAudio> songAudioFromWire(const std::optional<QList<api::SongAudioResponse>>& list);

}  // namespace halvoren
