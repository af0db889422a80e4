// The icon-font glyphs (Phosphor 2.x code points) of the forms screens.
#pragma once

namespace halvoren::FormsGlyphs {

inline constexpr char32_t clipboardText = 0xE198;
inline constexpr char32_t tray = 0xE4A6;
inline constexpr char32_t checkCircle = 0xE184;
inline constexpr char32_t calendarStar = 0xE108;
inline constexpr char32_t house = 0xE2C2;

}  // namespace halvoren::FormsGlyphs
