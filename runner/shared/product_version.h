// The product's version as the executable's version block carries it ("3.4.9+349"), and its split into the
// package version and the build number that the application reads back at start.
//
//   auto v = splitProductVersion("3.4.9+349");   // {"3.4.9", "349"}
//   splitProductVersion("3.4.9");                // {"3.4.9", ""}
//
// The constants are also the version block's (runner/win32/runner.rc). Pure; any thread.
#pragma once

#include <string>

namespace halvoren::runner {

inline constexpr const char* kProductName = "Halvoren";
inline constexpr const char* kInternalName = "Halvoren";
inline constexpr const char* kProductVersion = "3.4.9+349";
inline constexpr const char* kApplicationUserModelId = "Halvoren.Desktop";
inline constexpr const wchar_t* kApplicationUserModelIdW = L"Halvoren.Desktop";

struct SplitVersion {
  std::string version;
  std::string buildNumber;
  bool operator==(const SplitVersion&) const = default;
};

// Split at the first plus sign; no plus sign leaves the build number empty.
inline SplitVersion splitProductVersion(const std::string& text) {
  const auto plus = text.find('+');
  if (plus == std::string::npos) return {text, {}};
  return {text.substr(0, plus), text.substr(plus + 1)};
}

}  // namespace halvoren::runner
