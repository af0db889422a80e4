// The title bar's theme decision from the system's "AppsUseLightTheme" registry value.
//
//   titleBarDarkMode(0)             // true: dark title bar
//   titleBarDarkMode(1)             // false: explicitly light (any other number too)
//   titleBarDarkMode(std::nullopt)  // none: the value is missing, the title bar keeps the system's default
//
// The registry read itself stays in the Windows runner. Pure function; any thread.
#pragma once

#include <cstdint>
#include <optional>

namespace halvoren::runner {

inline constexpr const wchar_t* kPersonalizeKey =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
inline constexpr const wchar_t* kAppsUseLightThemeValue = L"AppsUseLightTheme";
// DWMWA_USE_IMMERSIVE_DARK_MODE.
inline constexpr std::uint32_t kDwmUseImmersiveDarkMode = 20;

inline std::optional<bool> titleBarDarkMode(std::optional<std::uint32_t> appsUseLightTheme) {
  if (!appsUseLightTheme) return std::nullopt;
  return *appsUseLightTheme == 0;
}

}  // namespace halvoren::runner
