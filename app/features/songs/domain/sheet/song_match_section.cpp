#include "app/features/songs/domain/sheet/song_match_section.h"

#include "app/features/songs/domain/sheet/song_lyrics_index.h"

namespace halvoren {

SongMatchSection songMatchSectionFromWire(const std::optional<QString>& text) {
  return text && *text == u"LYRICS" ? SongMatchSection::lyrics : SongMatchSection::title;
}

QString toWire(SongMatchSection section) {
  return section == SongMatchSection::lyrics ? QStringLiteral("LYRICS") : QStringLiteral("TITLE");
}

QString toString(SongMatchSection section) {
  return section == SongMatchSection::lyrics ? QStringLiteral("SongMatchSection.lyrics")
                                             : QStringLiteral("SongMatchSection.title");
}

QString songLocalMatchedIn(const QString& query, const QString& author, const QString& firstLine,
                           const std::optional<QString>& originalTitle, const QString& title) {
  for (const QString& text : {title, originalTitle.value_or(QString()), author, firstLine}) {
    if (!text.isEmpty() && songSearchFold(text).contains(query)) return toWire(SongMatchSection::title);
  }
  return toWire(SongMatchSection::lyrics);
}

}  // namespace halvoren
