#include "app/features/songs/domain/sheet/song_text_chars.h"

namespace halvoren {

bool isSongWhiteSpace(char16_t c) {
  if (c >= 9 && c <= 13) return true;
  switch (c) {
    case 0x20:
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
    case 0xFEFF:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

QString trimSongTextEnd(const QString& text) {
  qsizetype end = text.size();
  while (end > 0 && isSongWhiteSpace(text.at(end - 1).unicode())) --end;
  return text.left(end);
}

QString trimSongText(const QString& text) {
  qsizetype begin = 0;
  const QString tail = trimSongTextEnd(text);
  while (begin < tail.size() && isSongWhiteSpace(tail.at(begin).unicode())) ++begin;
  return tail.mid(begin);
}

}  // namespace halvoren
