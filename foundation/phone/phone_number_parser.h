// The platform's phone number parser: reads a typed or stored number, checks it against its country's numbering
// plan and gives its international form ("+", the country calling code and the national significant number,
// digits only) and the country it belongs to.
//
//   if (auto parsed = foundation::parsePhoneNumber(u"+7 999 123-45-67"_s); parsed && parsed->valid)
//     send(parsed->e164);  // "+79991234567", regionCode "RU"
//
// Pure and thread-safe; the numbering plans load on the first call (a few milliseconds).
#pragma once

#include <QString>

#include <optional>

namespace foundation {

struct ParsedPhoneNumber {
  // Whether the number exists in its country's plan; a number can parse and still be invalid.
  bool valid = false;
  // "+" and digits; empty when the parser could not tell the country calling code.
  QString e164;
  // ISO 3166-1 alpha-2 code of the number's country ("RU"); for an invalid number the main country of its calling
  // code; empty when no country owns the code.
  QString regionCode;
};

// Parses `text`. Without a leading "+" the number is read as a national number of `defaultRegion` (an ISO code;
// empty: the text must be international). Absent when the parser rejects the text outright.
std::optional<ParsedPhoneNumber> parsePhoneNumber(const QString& text, const QString& defaultRegion = {});

}  // namespace foundation
