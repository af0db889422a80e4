// The letters of a round avatar placeholder and one-letter placeholders, for names in any script.
//
//   halvorenInitials(u"Анна Иванова"_s);     // "АИ"
//   halvorenInitials(u"12 34"_s);            // "?"
//   halvorenFirstLetter(u"42 ab"_s);         // "A"
//
// A word counts with its first letter (a leading digit or bracket is skipped); at most two words count.
// Works on user-perceived characters. Pure functions.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace halvoren {

QString halvorenInitials(const QString& name, const QString& fallback = QStringLiteral("?"));
std::optional<QString> halvorenFirstLetter(const QString& text);

}  // namespace halvoren
