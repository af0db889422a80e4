// The letters of a round avatar placeholder and one-letter placeholders, for names in any script.
//
//   halvorenInitials(u"Анна Иванова"_s);       // "АИ"
//   halvorenInitials(u"12 34"_s);              // "?"
//   halvorenFirstLetter(u"42 ab"_s);           // "A"
//   halvorenFirstCharacter(u"\u2067eve"_s);    // "E": the isolate before it draws nothing
//   halvorenFirstCharacter(u"🇺🇦 Team"_s);      // the flag whole
//
// A word counts with its first letter (a leading digit or bracket is skipped); at most two words count.
// A face too small for two letters (a facepile's, a speaker's, a banner's) shows the name's first character
// that draws something, whatever it is: a name may begin with a control that shows nothing (an override, an
// isolate, a byte order mark), a stand-in for an object, or a mark with no letter under it, and painting
// that as "the letter" leaves the face blank or draws a mark on its own. Every placeholder letter of the
// client comes from these functions. Works on user-perceived characters. Pure functions.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace halvoren {

QString halvorenInitials(const QString& name, const QString& fallback = QStringLiteral("?"));
std::optional<QString> halvorenFirstLetter(const QString& text);
// The first user-perceived character of `name` that draws something, upper-cased; `fallback` when there is
// none (an empty name, or one of spaces, controls and marks alone).
QString halvorenFirstCharacter(const QString& name, const QString& fallback = QStringLiteral("?"));

}  // namespace halvoren
