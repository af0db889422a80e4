// The runner's conversion of command-line arguments from UTF-16 to UTF-8.
//
// The Windows runner splits its command line into UTF-16 texts and hands every argument after the program's
// name to the application as UTF-8. A text that is not valid UTF-16 (an unpaired surrogate) becomes the empty
// text in its own position, so that the other arguments keep theirs.
//
//   std::string a = utf16ToUtf8(u"Привет");                     // "Привет" in UTF-8
//   std::string b = utf16ToUtf8(u"a\xD800b");                    // "": unpaired surrogate
//   auto args = argumentsAfterProgramName({u"halvoren.exe", u"--x", u"two words"});   // {"--x", "two words"}
//
// Pure functions without Qt or Windows headers; any thread.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace halvoren::runner {

// At most this many UTF-16 units are converted; a longer text is cut after them.
inline constexpr std::size_t kMaxArgumentUnits = 32767;

// UTF-8 of the terminated UTF-16 `text`; null, empty and invalid texts give the empty text.
std::string utf16ToUtf8(const char16_t* text);

// Every argument after the first (the program's name), converted with utf16ToUtf8, in order.
std::vector<std::string> argumentsAfterProgramName(const std::vector<std::u16string>& arguments);

}  // namespace halvoren::runner
