// Where the main window opens: its constants in logical pixels (96 to the inch) and their scaling for a
// monitor's DPI.
//
//   WindowRect r = scaleForDpi(kMainWindowRect, 168);   // {17, 17, 2240, 1400}: 17.5 truncated to 17
//
// The size is that of the whole window, frame and title bar included. Pure functions; any thread.
#pragma once

#include <cstdint>

namespace halvoren::runner {

struct WindowRect {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  bool operator==(const WindowRect&) const = default;
};

inline constexpr WindowRect kMainWindowRect{10, 10, 1280, 800};
inline constexpr const char* kMainWindowTitle = "Halvoren";
inline constexpr unsigned kLogicalDpi = 96;

// Each number times dpi / 96.0, truncated towards zero.
WindowRect scaleForDpi(const WindowRect& logical, unsigned dpi);

}  // namespace halvoren::runner
