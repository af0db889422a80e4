#include "runner/shared/utf16_arguments.h"

namespace halvoren::runner {
namespace {

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

void appendUtf8(std::string& out, char32_t codePoint) {
  if (codePoint < 0x80) {
    out.push_back(static_cast<char>(codePoint));
  } else if (codePoint < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else if (codePoint < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  }
}

}  // namespace

std::string utf16ToUtf8(const char16_t* text) {
  if (text == nullptr) return {};
  std::size_t length = 0;
  while (length < kMaxArgumentUnits && text[length] != u'\0') ++length;

  std::string out;
  out.reserve(length * 3);
  for (std::size_t i = 0; i < length; ++i) {
    const char16_t unit = text[i];
    if (isHighSurrogate(unit)) {
      // A pair cut by the length limit counts as unpaired, as the system's strict conversion does.
      if (i + 1 >= length || !isLowSurrogate(text[i + 1])) return {};
      const char32_t codePoint = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                                 (static_cast<char32_t>(text[i + 1]) - 0xDC00);
      appendUtf8(out, codePoint);
      ++i;
    } else if (isLowSurrogate(unit)) {
      return {};
    } else {
      appendUtf8(out, unit);
    }
  }
  return out;
}

std::vector<std::string> argumentsAfterProgramName(const std::vector<std::u16string>& arguments) {
  std::vector<std::string> out;
  for (std::size_t i = 1; i < arguments.size(); ++i) out.push_back(utf16ToUtf8(arguments[i].c_str()));
  return out;
}

}  // namespace halvoren::runner
