// The white space that song texts are trimmed and split at: the Unicode set that trimming removes (tabs to
// carriage return, blank, next line, no-break space, the typographic spaces, line and paragraph separators,
// the byte order mark).
//
//   QString t = trimSongText(line);
//
// Pure; any thread.
#pragma once

#include <QtCore/QString>

namespace halvoren {

bool isSongWhiteSpace(char16_t c);
QString trimSongText(const QString& text);
QString trimSongTextEnd(const QString& text);

}  // namespace halvoren
