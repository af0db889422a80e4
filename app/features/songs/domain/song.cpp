#include "app/features/songs/domain/song.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QString toString(const Song& song) {
  return u"Song(id: %1, slug: %2, title: %3, author: %4, key: %5, language: %6, body: %7 chars, themes: "
         u"[%8], "
         u"active: %9, hasChords: %10, audio: %11)"_s.arg(song.id)
             .arg(song.slug.value_or(u"none"_s), song.title, song.author, song.key, song.language)
             .arg(song.body.size())
             .arg(song.themes.join(u", "_s))
             .arg(song.active ? u"true"_s : u"false"_s, song.hasChords ? u"true"_s : u"false"_s)
             .arg(song.audio.size());
}

}  // namespace halvoren
