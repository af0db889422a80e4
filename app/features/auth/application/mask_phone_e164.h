// maskPhoneE164: a phone number for display with its middle digits hidden ("+7999*****67").
// maskPhoneForLog: a phone number for a console line, only its last two digits shown ("+*********67").
//
//   maskPhoneE164(u"+7 999 123-45-67"_s);   // "+7999*****67"
//   maskPhoneE164(u" 12345 "_s);            // "12345": fewer than six digits come back trimmed
//   maskPhoneForLog(u"+79991234567"_s);     // "+*********67"
//
// With six digits or more maskPhoneE164 keeps the first four and the last two digits, one "*" per digit
// between, and the leading "+" when the text had one; spaces, brackets and dashes are dropped.
// maskPhoneForLog keeps the leading "+" and the last two digits of any length and hides every other digit.
// Pure; any thread.
#pragma once

#include <QtCore/QString>

namespace halvoren {

QString maskPhoneE164(const QString& text);
QString maskPhoneForLog(const QString& text);

}  // namespace halvoren
