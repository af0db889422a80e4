#include "app/features/songs/data/song_wire_mapping.h"

#include "app/features/songs/domain/sheet/chordpro_parser.h"

namespace halvoren {

namespace {

QString trimmedOrEmpty(const std::optional<QString>& text) { return text ? text->trimmed() : QString(); }

}  // namespace

Song songSummaryToSong(const api::SongSummary& summary) {
  Song song;
  song.slug = summary.slug;
  song.title = summary.title;
  song.author = trimmedOrEmpty(summary.originalTitle);
  song.originalTitle = song.author;
  song.key = trimmedOrEmpty(summary.defaultKey);
  song.language = summary.language;
  song.themes = summary.themes;
  song.active = summary.active.value_or(false);
  song.hasChords = summary.hasChords.value_or(false);
  return song;
}

Song songDetailToSong(const api::SongDetailResponse& detail) {
  const QList<SongArrangement> arrangements = songArrangementsFromWire(detail.arrangements);
  const std::optional<SongArrangement> preferred = preferredSongArrangement(arrangements);
  Song song;
  song.id = preferred ? preferred->id : 0;
  song.slug = detail.slug;
  song.title = detail.title;
  song.author = trimmedOrEmpty(detail.authors);
  song.originalTitle = trimmedOrEmpty(detail.originalTitle);
  song.key = trimmedOrEmpty(preferred && preferred->key ? preferred->key : detail.defaultKey);
  song.language = detail.language;
  song.body = preferred ? preferred->body : QString();
  song.themes = detail.themes;
  song.active = detail.active.value_or(false);
  for (const SongArrangement& a : arrangements) {
    if (hasChordsIn(a.body)) {
      song.hasChords = true;
      break;
    }
  }
  song.audio = songAudioFromWire(detail.audio);
  return song;
}

SongArrangement songArrangementFromWire(const api::SongArrangementResponse& response) {
  return SongArrangement{.id = response.id,
                         .scope = response.scope,
                         .body = response.body,
                         .isCanonical = response.isCanonical,
                         .isWorkspaceDefault = response.isWorkspaceDefault,
                         .title = response.title,
                         .key = response.key};
}

QList<SongArrangement> songArrangementsFromWire(const QList<api::SongArrangementResponse>& list) {
  QList<SongArrangement> out;
  out.reserve(list.size());
  for (const api::SongArrangementResponse& r : list) out.append(songArrangementFromWire(r));
  return out;
}

QList<SongAudio> songAudioFromWire(const std::optional<QList<api::SongAudioResponse>>& list) {
  QList<SongAudio> audio;
  if (!list) return audio;
  audio.reserve(list->size());
  for (const api::SongAudioResponse& r : *list) {
    SongAudio a;
    a.id = r.id;
    a.title = r.title;
    a.mediaKey = r.mediaKey;
    a.position = r.position;
    a.contentType = r.contentType;
    if (r.durationMs) a.duration = foundation::Duration(*r.durationMs);
    audio.append(a);
  }
  return sortedSongAudio(std::move(audio));
}

}  // namespace halvoren
