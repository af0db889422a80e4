// Line breaks as a text layout takes them. QTextLayout breaks a line only at U+2028 LINE SEPARATOR (a "\n"
// given to it is drawn as nothing), so every painter that lays a text out hands it over with its breaks
// ("\n", "\r\n", a lone "\r") turned into separators, and text copied out of a painted one gets "\n" back.
//
//   QTextLayout layout(layoutLineBreaks(message));   // "one\r\ntwo" → "one\u2028two": two lines
//   clipboard->writeText(plainLineBreaks(selected));  // "\u2028" → "\n"
//
// Pure functions; any thread.
#pragma once

#include <QtCore/QString>

namespace halvoren {

// `text` with each line break as one U+2028 (a "\r\n" pair becomes one separator).
QString layoutLineBreaks(const QString& text);
// `text` with each U+2028 and U+2029 as "\n".
QString plainLineBreaks(const QString& text);

}  // namespace halvoren
