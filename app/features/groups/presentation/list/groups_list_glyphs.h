// The icon-font glyphs (Phosphor 2.x code points) of the groups list.
#pragma once

namespace halvoren::GroupsListGlyphs {

inline constexpr char32_t crossChurch = 0xECEA;  // church
inline constexpr char32_t members = 0xE68E;      // users-three
inline constexpr char32_t pin = 0xE3E2;          // push-pin
inline constexpr char32_t funnel = 0xE266;
inline constexpr char32_t plus = 0xE3D4;
inline constexpr char32_t check = 0xE182;
inline constexpr char32_t groups = 0xE68E;  // users-three

}  // namespace halvoren::GroupsListGlyphs
