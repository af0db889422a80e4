#include "app/features/songs/domain/sheet/song_lyrics_index.h"

#include "app/features/songs/domain/sheet/song_text_chars.h"

#include <unicode/uchar.h>

namespace halvoren {
namespace {

bool collapses(char16_t c) { return isSongWhiteSpace(c) || c <= 0x1F || (c >= 0x7F && c <= 0x9F); }

QString collapse(const QString& text) {
  QString out;
  out.reserve(text.size());
  bool inRun = false;
  for (QChar c : text) {
    if (collapses(c.unicode())) {
      if (!inRun) out += u' ';
      inRun = true;
    } else {
      out += c;
      inRun = false;
    }
  }
  return out;
}

}  // namespace

QString normalizeSongLyrics(const QString& text) {
  QString replaced = text;
  replaced.replace(u'ё', u'е').replace(u'Ё', u'Е');
  return collapse(replaced).trimmed();
}

SongLyricsSearchIndex songLyricsSearchIndexOf(const SongSheet& sheet) {
  SongLyricsSearchIndex index;
  bool haveFirst = false;
  QString all;
  for (const SongSection& section : sheet.sections) {
    for (const SongLine& line : section.lines) {
      const QString text = line.text();
      if (!haveFirst) {
        const QString normalized = normalizeSongLyrics(text);
        if (!normalized.isEmpty()) {
          index.firstLine = normalized;
          haveFirst = true;
        }
      }
      all += text;
      all += u' ';
    }
  }
  index.text = normalizeSongLyrics(all);
  return index;
}

// Full lower-casing can change a text's length ("İ" becomes two code units), which would move every position
// found in the folded text away from the same place in the original; the simple (one-to-one) mapping keeps
// each character in place, and a mapping that would change the encoded length is not applied.
QString songSearchFold(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar unit = text.at(i);
    char32_t c = unit.unicode();
    const bool pair = unit.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
    if (pair) c = QChar::surrogateToUcs4(unit, text.at(++i));
    char32_t lower = char32_t(u_tolower(UChar32(c)));
    if (QChar::requiresSurrogates(lower) != pair) lower = c;
    if (lower == U'\u0451') lower = U'\u0435';  // ё as е
    if (pair) {
      out += QChar(QChar::highSurrogate(lower));
      out += QChar(QChar::lowSurrogate(lower));
    } else {
      out += QChar(char16_t(lower));
    }
  }
  return out;
}

QString songLyricsSearchQuery(const QString& query) { return songSearchFold(normalizeSongLyrics(query)); }

}  // namespace halvoren
