#include "app/features/songs/data/song_row_mapping.h"

#include "foundation/json/json.h"

namespace halvoren {

namespace {

QString firstPresent(std::initializer_list<const std::optional<QString>*> candidates) {
  for (const std::optional<QString>* c : candidates) {
    if (c->has_value()) return **c;
  }
  return {};
}

}  // namespace

QStringList decodeSongThemes(const QString& text) {
  if (text.isEmpty()) return {};
  foundation::Json json;
  try {
    json = foundation::parseJson(text.toUtf8());
  } catch (const foundation::JsonParseError&) {
    return {};
  }
  QStringList themes;
  if (!json.is_array()) return themes;
  for (const foundation::Json& element : json) {
    if (element.is_string()) themes.append(foundation::jsonString(element));
  }
  return themes;
}

QString encodeSongThemes(const QStringList& themes) {
  foundation::Json list = foundation::Json::array();
  for (const QString& theme : themes) list.push_back(foundation::toJson(theme));
  return QString::fromUtf8(foundation::dumpJson(list));
}

Song songFromSummary(const SongCatalogEntity& row) {
  Song song;
  song.id = row.preferredArrangementId.value_or(0);
  song.slug = row.slug;
  song.title = row.title;
  song.author = row.author;
  song.originalTitle = row.originalTitle.value_or(QString());
  song.key = firstPresent({&row.preferredKey, &row.defaultKey, &row.sheetKey});
  song.language = row.language;
  song.themes = decodeSongThemes(row.themes);
  song.active = row.isActive;
  song.hasChords = row.hasChords;
  return song;
}

Song songWithBody(const SongCatalogEntity& row, const SongArrangementEntity& arrangement,
                  QList<SongAudio> audio) {
  Song song;
  song.id = arrangement.id;
  song.slug = row.slug;
  song.title = row.title;
  song.author = row.author;
  song.originalTitle = row.originalTitle.value_or(QString());
  song.key = firstPresent({&arrangement.musicalKey, &row.defaultKey, &row.sheetKey});
  song.language = row.language;
  song.body = arrangement.body;
  song.themes = decodeSongThemes(row.themes);
  song.active = row.isActive;
  song.hasChords = row.hasChords;
  song.audio = std::move(audio);
  return song;
}

QList<SongAudio> songAudioFromRows(const QList<SongAudioEntity>& rows) {
  QList<SongAudio> audio;
  audio.reserve(rows.size());
  for (const SongAudioEntity& row : rows) {
    SongAudio a;
    a.id = row.id;
    a.title = row.title;
    a.mediaKey = row.mediaKey;
    a.position = row.position;
    a.contentType = row.contentType;
    if (row.durationMs) a.duration = foundation::Duration(*row.durationMs);
    audio.append(a);
  }
  return sortedSongAudio(std::move(audio));
}

}  // namespace halvoren
