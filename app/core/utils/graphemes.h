// User-perceived characters (grapheme clusters): a base letter with its combining marks, or an emoji made of
// several code points, is one element — as character counters, length limits and name initials count them.
//
//   graphemeCount(u"👨‍👩‍👧"_s);                // 1
//   truncateToGraphemes(text, 255);        // at most 255 characters, never cutting one in half
//   for (const QString& ch : graphemes(u"е\u0301ж"_s)) { … }   // "е́", "ж"
//
// Pure functions (ICU character break iterator); any thread.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace halvoren {

QStringList graphemes(const QString& text);
int graphemeCount(const QString& text);
// The first `limit` grapheme clusters of `text`.
QString truncateToGraphemes(const QString& text, int limit);
// The longest run of whole grapheme clusters from the start of `text` that is at most `limit` UTF-16 code
// units long: where a limit counts code units (as servers that store UTF-16 do), a cut never splits a
// surrogate pair or an emoji sequence.
QString truncateToUtf16Units(const QString& text, int limit);

// True when any code point of `cluster` is a letter of any script (Unicode category L).
bool containsLetter(const QString& cluster);

}  // namespace halvoren
