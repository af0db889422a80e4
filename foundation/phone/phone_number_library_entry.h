// The entry point of the phone number library (foundation/phone/library): libphonenumber with its numbering
// plans, protobuf and ICU, built as a library of its own and opened by the first parsePhoneNumber call, so that
// a start never loads it (it costs about 8 ms to load).
//
//   auto parse = reinterpret_cast<PhoneNumberLibraryEntry>(library.resolve(kPhoneNumberLibraryEntryName));
//   std::optional<ParsedPhoneNumber> parsed = parse(text, defaultRegion);
//
// Built together with the program from the same sources; never unloaded. Thread-safe.
#pragma once

#include "foundation/phone/phone_number_parser.h"

namespace foundation {

using PhoneNumberLibraryEntry = std::optional<ParsedPhoneNumber> (*)(const QString& text,
                                                                     const QString& defaultRegion);
// Named with the layout's version: a library of another layout is not opened.
inline constexpr char kPhoneNumberLibraryEntryName[] = "halvoren_parse_phone_number_1";

}  // namespace foundation
